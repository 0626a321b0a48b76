/*
 * Reads script values into records, enumerators, whole numbers and type references, and explains
 * why a table did not fit a record. Reading a record starts in `Detail::ReadRecord`, which fills
 * the fields in place, by position or by name, under a limit on nesting. `Detail::DescribeMisfit`
 * goes through a refused table again, key by key on a scratch instance, to word the error. Two
 * ordered maps are also registered here for scripts.
 */
#include "engine/base/types/Convert.h"

#include "engine/base/types/Type.h"

#include <cmath>

namespace Engine {
namespace {

/// A table may contain itself, and a record may hold records of its own class.
class NestingGuard {
public:
    NestingGuard() { ++s_depth; }
    NestingGuard(const NestingGuard&) = delete;
    ~NestingGuard() { --s_depth; }

    // The guard counts itself, so 32 nested reads pass and the 33rd is refused, which turns
    // endless recursion into a failed read.
    bool TooDeep() const { return s_depth > 32; }

private:
    static inline int s_depth = 0;
};

bool ReadFieldsInOrder(const TypeInfo& type, const ValueList& items, void* out) {
    const std::vector<const Member*> fields = type.Fields();
    // A shorter list is accepted and leaves the remaining fields as they were: two items for three
    // fields set the first two. Four items are refused before anything is stored.
    if (items.size() > fields.size()) return false;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!fields[i]->IsPublic() || !fields[i]->Store(type, out, items[i])) return false;
    return true;
}

bool ReadFieldsByName(const TypeInfo& type, const ValuePairs& pairs, void* out) {
    for (const auto& [key, given] : pairs) {
        const Member* field = type.FindField(key.AsText());
        // A failure here leaves the fields of the earlier pairs already overwritten in `out`.
        if (!field || !field->Store(type, out, given)) return false;
    }
    return true;
}

std::string FieldNames(const TypeInfo& type) {
    std::string names;
    for (const Member* field : type.Fields())
        if (field->IsPublic()) names += (names.empty() ? "" : ", ") + field->Name();
    return names;
}

/// A class with fields that a table can stand in for; an object cannot be made from one.
const TypeInfo* RecordNamed(std::string_view name) {
    const TypeInfo* type = TypeRegistry::Find(name);
    return type && !type->Fields().empty() && !type->IsA(TypeOf<Object>()) ? type : nullptr;
}

/// Why the table `given` does not stand in for a `type`, or nothing when that cannot be told.
std::string WhyNotRecord(const TypeInfo& type, const Value& given, int depth) {
    ValueList items;
    ValuePairs pairs;
    // A non-empty list is matched by position and has no key to blame. The depth starts at 0, so
    // at most nine nested tables are looked into.
    if (depth > 8 || (given.ReadList(items) && !items.empty()) || !given.ReadPairs(pairs)) return {};
    const Value scratch = type.NewShared();
    void* instance = scratch.Instance(type);
    for (const auto& [key, value] : pairs) {
        const Member* field = key.IsText() ? type.FindField(key.AsText()) : nullptr;
        if (!field)
            return fmt::format("key {} is no field of {} ({})",
                               key.IsText() ? fmt::format("'{}'", key.AsText()) : fmt::format("[{}]", key.ToString()),
                               type.FullName(), FieldNames(type));
        // Without an instance to try values on, only unknown keys can be reported.
        if (!instance || field->Store(type, instance, value)) continue;
        const std::string expected = field->ValueTypeName();
        // A nested table is searched for its own bad key, whose message is then appended after a
        // colon.
        const TypeInfo* inner = value.GetKind() == Value::Kind::Table ? RecordNamed(expected) : nullptr;
        const std::string why = inner ? WhyNotRecord(*inner, value, depth + 1) : "";
        return fmt::format("key '{}' expects {}, got {}{}{}", key.AsText(), expected, value.Description(),
                           why.empty() ? "" : ": ", why);
    }
    return {};
}

template <class Mapped>
void DescribeMap(Type<OrderedMap<std::string, Mapped>>& type) {
    using Map = OrderedMap<std::string, Mapped>;
    type.template Constructor<>("()")
        .Method("operator[](key)",
                [](const Map& map, std::string_view key) {
                    const Mapped* found = map.Find(key);
                    return found ? Value(*found) : Value();
                })
        .Method("operator[]=(key, value)",
                [](Map& map, std::string_view key, const Value& value) {
                    // Assigning none erases the key, so reading it afterwards gives none again.
                    if (value.IsNone()) map.Remove(key);
                    else map[key] = value.To<Mapped>();
                })
        .Method("operator#()", [](const Map& map) { return map.size(); })
        .Method("operator pairs()", [](const Map& map) {
            std::vector<std::string> keys;
            for (const auto& entry : map) keys.push_back(entry.first);
            return keys;
        });
}

using TextMap = OrderedMap<std::string, std::string>;

} // namespace

// Unlike a table, these two keep their keys in the order in which a script set them.
ENGINE_REGISTER_WITH(ValueMap, [](Type<ValueMap>& type) { DescribeMap(type.Named("Engine.ValueMap")); });
ENGINE_REGISTER_WITH(TextMap, [](Type<TextMap>& type) { DescribeMap(type.Named("Engine.TextMap")); });

bool Convert<const TypeInfo*>::Read(const Value& value, const TypeInfo*& out) {
    // An unknown name leaves `out` null and fails the read.
    out = value.IsText() ? TypeRegistry::Find(value.AsText()) : value.AsType();
    return out != nullptr;
}

std::string Detail::NameOf(const TypeInfo& type) {
    return type.FullName();
}

bool Detail::ReadWholeNumber(const Value& value, std::int64_t& out) {
    const double number = value.AsNumber();
    const bool isNumeric = value.GetKind() == Value::Kind::Number || value.GetKind() == Value::Kind::Integer;
    // The upper bound is excluded because 2^63 is one more than the largest 64-bit integer, while
    // -2^63 fits exactly. So 3.0 passes and 3.5 does not; NaN fails the comparison with itself,
    // and infinities fail the range.
    if (!isNumeric || std::trunc(number) != number || number < -0x1p63 || number >= 0x1p63) return false;
    out = static_cast<std::int64_t>(number);
    return true;
}

bool Detail::ReadEnumerator(const TypeInfo& type, const Value& value, std::int64_t& out) {
    // A number is taken without looking for a matching enumerator; only a name has to be known.
    if (!value.IsText()) return value.Read(out);
    const std::int64_t* found = type.Enumerators().Find(value.AsText());
    if (found) out = *found;
    return found != nullptr;
}

bool Detail::ReadRecord(const TypeInfo& type, const Value& value, void* out) {
    const NestingGuard nesting;
    if (nesting.TooDeep()) return false;
    if (type.ReadOtherForm(value, out)) return true;

    ValueList items;
    // An empty list falls through to the pairs, and when these are empty too, the read succeeds
    // with `out` unchanged.
    if (value.ReadList(items) && !items.empty()) return ReadFieldsInOrder(type, items, out);
    ValuePairs pairs;
    return value.ReadPairs(pairs) && ReadFieldsByName(type, pairs, out);
}

std::string Detail::DescribeMisfit(std::string_view expected, const Value& given) {
    const TypeInfo* record = given.GetKind() == Value::Kind::Table ? RecordNamed(expected) : nullptr;
    const std::string why = record ? WhyNotRecord(*record, given, 0) : "";
    return why.empty() ? given.Description() : fmt::format("{}: {}", given.Description(), why);
}

void Detail::ThrowNotShareable(const std::type_info& type) {
    throw Error("a {} is only lent here and cannot be handed on", DottedName(type));
}

} // namespace Engine
