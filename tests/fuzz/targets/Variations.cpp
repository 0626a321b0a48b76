/*
 * Reads a content document from JSON or CBOR and gives back a variation of it in CBOR. Varier goes
 * down one path through lists and maps until it changes a value, a list's items or a type's
 * fields. Whatever it invents follows the type names that the registry's fields report, from
 * component to field to nested record, with a bound on the depth. The random choices come from one
 * generator made from the seed, so a draw that is added or moved changes what the seed gives from
 * there on. Unreadable input gives way to an invented template.
 */
#include "fuzz/targets/Variations.h"

#include "core/managers/SingletonBehaviourBase.h"
#include "engine/base/io/Documents.h"
#include "engine/base/types/TypeRegistry.h"
#include "fuzz/targets/Target.h"

#include <random>

namespace Fuzz {
namespace {

using namespace Engine;

// Squared as floats, 1e30 overflows and 1e-30 vanishes. The infinities and NAN have no form in
// JSON.
constexpr double Numbers[] = {0, 1, -1, 2, 3, 0.5, 0.01, 64, 1e-30, 1e6, 1e30, -1e30, 3e38, INFINITY, -INFINITY, NAN};
constexpr std::int64_t Integers[] = {0, 1, -1, 2, 3, 7, 32, 1000, 65536, INT32_MAX, INT32_MIN};
constexpr std::string_view Texts[] = {"", "a", "Panel", "_Color", "alpha", "localScale.x", "localScale", "Hit"};
constexpr int DeepestInvention = 4;

class Varier {
public:
    explicit Varier(unsigned seed) : m_random(seed) {}

    Value Vary(const Value& value, std::string_view key = {}) {
        if (value.AsList()) return Value::List(VaryList(*value.AsList(), key));
        if (value.AsMap()) return Value::Map(VaryMap(*value.AsMap(), TypeRegistry::Find(value["$type"].AsText())));
        if (value.GetKind() == Value::Kind::Bool) return !value.IsTruthy();
        // A text becomes another or none; a value that is none comes past this line and turns into
        // a number.
        if (value.IsText()) return OneIn(2) ? Value(Pick(Texts)) : Value();
        return OneIn(2) ? Value(Pick(Numbers)) : Value(Pick(Integers));
    }

    /// An object and its child, each with a component or two.
    Value InventTemplate() {
        const auto components = [&] {
            ValueList items(1 + Below(2));
            for (Value& item : items) item = InventComponent();
            return Value::List(std::move(items));
        };
        const Value child = Value::Map({{"name", "Panel"}, {"components", components()}});
        return Value::List({Value::Map({{"components", components()}, {"children", Value::List({child})}})});
    }

    bool OneIn(std::size_t count) { return Below(count) == 0; }

private:
    ValueList VaryList(ValueList items, std::string_view key) {
        if (key == "components" && OneIn(2)) {
            items.push_back(InventComponent());
        } else if (!items.empty()) {
            const auto chosen = items.begin() + Below(items.size());
            // One in 12 removes an item, one in 12 of the rest (11 of 144) doubles it, and the
            // other 121 of 144 go on to change it in place.
            if (OneIn(12)) items.erase(chosen);
            else if (OneIn(12)) items.push_back(Value(*chosen));
            else *chosen = Vary(*chosen);
        }
        return items;
    }

    ValueMap VaryMap(ValueMap entries, const TypeInfo* type) {
        if (type && OneIn(2)) {
            InventField(entries, *type, 0);
        } else if (!entries.empty()) {
            auto& [key, value] = *(entries.begin() + Below(entries.size()));
            // Keys such as "$type" stay as they are, and the map is then left unchanged. The key
            // goes along so that VaryList knows a list of components.
            if (!key.starts_with('$')) value = Vary(value, key);
        }
        return entries;
    }

    void InventField(ValueMap& entries, const TypeInfo& type, int depth) {
        const std::vector<const Member*> fields = type.Fields();
        if (fields.empty()) return;
        const Member& field = *Pick(fields);
        const Value value = Invent(field.ValueTypeName(), depth + 1);
        if (!value.IsNone()) entries[field.Name()] = value;
    }

    Value InventComponent() {
        const TypeInfo& type = PickDerived(TypeOf<Component>());
        // Play passes over a template that holds a manager, so classes are drawn until one is
        // none; the registry must have such a class for this to end.
        const bool isManager = type.IsA(TypeOf<VEXA::Utility::SingletonBehaviourBase>());
        return isManager ? InventComponent() : InventRecord(type, 0);
    }

    Value InventRecord(const TypeInfo& type, int depth) {
        ValueMap entries{{"$type", type.FullName()}};
        for (std::size_t count = Below(type.Fields().size() + 1); count > 0; --count) InventField(entries, type, depth);
        return Value::Map(std::move(entries));
    }

    /// None when nothing comes to mind.
    Value Invent(std::string_view typeName, int depth) {
        constexpr std::string_view List = "list of ";
        typeName = typeName.substr(0, typeName.find(" or nil"));
        if (typeName == "boolean") return OneIn(2);
        if (typeName == "number") return Pick(Numbers);
        if (typeName == "integer") return Pick(Integers);
        // The integers are 64 bits wide, so even INT32_MIN has a positive counterpart, 2147483648.
        if (typeName == "unsigned integer") return std::abs(Pick(Integers));
        if (typeName == "text") return Pick(Texts);
        // Plain values are settled above, so at depth 5 a field still gets a number but no list,
        // record or reference. Without this a type that holds itself could go on without end.
        if (depth > DeepestInvention) return {};
        if (typeName.starts_with(List)) {
            ValueList items(Below(4));
            for (Value& item : items) item = Invent(typeName.substr(List.size()), depth + 1);
            return Value::List(std::move(items));
        }
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) return {};
        if (!type->Enumerators().empty()) return OneIn(8) ? Pick(Integers) : Pick(type->Enumerators()).second;
        return type->IsA(TypeOf<Object>()) ? InventReference(*type) : InventRecord(PickDerived(*type), depth);
    }

    Value InventReference(const TypeInfo& type) {
        static const std::map<std::string_view, std::string_view> assets = {
            {"Sprite", "UI/Atlas/Common.button"}, {"Texture", "Effect/Art/Glow"}, {"Material", "Effect/Art/GlowLight"},
            {"AnimationClip", "UI/Clips/Dialog"}, {"Font", "Fonts/Bold"},         {"Shader", "Shaders/VEXA/Lit"}};
        if (const auto found = assets.find(type.Name()); found != assets.end()) return found->second;
        // The component's own object seldom has a part of any other class.
        const bool isAtHand = type.Name() == "SceneObject" || type.Name() == "Transform";
        return isAtHand || OneIn(10) ? Value("#") : Value();
    }

    const TypeInfo& PickDerived(const TypeInfo& base) {
        std::vector<const TypeInfo*> types;
        for (const auto& [name, type] : TypeRegistry::All())
            if (type->IsA(base)) types.push_back(type);
        return types.empty() ? base : *Pick(types);
    }

    template <class Range>
    std::ranges::range_value_t<Range> Pick(const Range& range) {
        // The range must not be empty, since Below would divide by zero; callers with a list from
        // the registry check that first.
        return *(std::begin(range) + Below(std::size(range)));
    }

    std::size_t Below(std::size_t count) { return m_random() % count; }

    std::mt19937 m_random;
};

} // namespace

Value ReadDocument(ByteView bytes) {
    // CBOR lists begin with a byte from 0x80 to 0x9f, so one cannot be mistaken for the bracket,
    // which is 0x5b.
    return bytes.starts_with('[') ? Documents::FromJson(bytes) : Documents::FromCbor(bytes);
}

Bytes VaryDocument(ByteView bytes, unsigned seed) {
    Varier varier(seed);
    Value varied;
    if (varier.OneIn(3) || !Accepts([&] { varied = varier.Vary(ReadDocument(bytes)); }))
        varied = varier.InventTemplate();
    return Documents::ToCbor(varied);
}

} // namespace Fuzz
