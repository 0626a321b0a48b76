/*
 * Builds, copies, compares and prints a tagged value whose kind says which member of the payload
 * union counts. Lists, maps, functions, tables and shared instances keep a raw pointer in the
 * payload and the ownership in m_owner, so a copy shares the pointee. A text without an owner is
 * borrowed, and copying, moving or assigning it gives it characters of its own. Objects are held
 * by id and looked up at each use. Text form and equality of records go through their described
 * members.
 */
#include "engine/base/types/Value.h"

#include "engine/base/Error.h"
#include "engine/base/types/Convert.h"
#include "engine/base/types/Table.h"
#include "engine/base/types/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {
namespace {

std::string RecordToString(const Value& record) {
    // Callers pass only plain and shared values, whose type is set. A described ToString wins;
    // without one, a plain record lists its public fields, so that 1 and 2.5 give "(1, 2.5)".
    const TypeInfo& type = *record.InstanceType();
    if (const Member* toString = type.FindMember("ToString")) return toString->Call(record).ToString();
    if (record.GetKind() != Value::Kind::Plain) return type.FullName();

    std::vector<std::string> fields;
    for (const Member* field : type.Fields())
        if (field->IsPublic()) fields.push_back(field->Get(record).ToString());
    return fmt::format("({})", fmt::join(fields, ", "));
}

bool SameRecord(const Value& a, const Value& b) {
    // The caller has found both types equal, so the fields of one fit the other. Without a
    // described operator==, all fields count, even those that are not public.
    const TypeInfo& type = *a.InstanceType();
    if (const Member* equality = type.FindMember("operator==")) return equality->Call(a, b).IsTruthy();
    return std::ranges::all_of(type.Fields(), [&](const Member* field) { return field->Get(a).Equals(field->Get(b)); });
}

} // namespace

Value& Value::operator=(Value other) noexcept {
    // A temporary from Borrowed can become the parameter without a copy, and then still points at
    // the caller's text.
    if (other.IsBorrowed()) other.OwnText();
    m_kind = other.m_kind;
    m_type = other.m_type;
    m_as = other.m_as;
    m_owner.swap(other.m_owner);
    return *this;
}

Value Value::Text(std::string text) {
    auto owned = std::make_shared<std::string>(std::move(text));
    // The view points into the string on the heap, which stays put when the shared pointer moves.
    Value value(Kind::Text, {.text = {owned->data(), owned->size()}});
    value.m_owner = std::move(owned);
    return value;
}

Value Value::Holding(Kind kind, void* pointer, std::shared_ptr<void> owner) {
    // A null pointer gives none whatever the kind, so a value of a pointer kind has a pointee.
    Value value(pointer ? kind : Kind::None, {.pointer = pointer});
    value.m_owner = std::move(owner);
    return value;
}

Value Value::List(ValueList items) {
    const auto owned = std::make_shared<ValueList>(std::move(items));
    return Holding(Kind::List, owned.get(), owned);
}

Value Value::Map(ValueMap entries) {
    const auto owned = std::make_shared<ValueMap>(std::move(entries));
    return Holding(Kind::Map, owned.get(), owned);
}

Value Value::OfFunction(std::shared_ptr<FunctionBody> body) {
    // Read before the move, which leaves body null.
    FunctionBody* pointer = body.get();
    return Holding(Kind::Function, pointer, std::move(body));
}

Value Value::OfTable(std::shared_ptr<TableBody> body) {
    TableBody* pointer = body.get();
    return Holding(Kind::Table, pointer, std::move(body));
}

Value Value::Shared(const TypeInfo& type, void* instance, std::shared_ptr<void> owner) {
    Value value = Holding(Kind::Shared, instance, std::move(owner));
    value.m_type = &type;
    return value;
}

std::shared_ptr<FunctionBody> Value::AsFunction() const {
    if (m_kind != Kind::Function) return nullptr;
    // Shares the count of m_owner while pointing at the typed body.
    return {m_owner, Pointee<FunctionBody>(Kind::Function)};
}

std::shared_ptr<TableBody> Value::AsTable() const {
    if (m_kind != Kind::Table) return nullptr;
    return {m_owner, Pointee<TableBody>(Kind::Table)};
}

const TypeInfo* Value::InstanceType() const {
    if (const Object* object = AsObject()) return &object->GetType();
    // A type value uses m_type too, but is no instance of it.
    return m_kind == Kind::Plain || m_kind == Kind::Shared ? m_type : nullptr;
}

void* Value::Instance(const TypeInfo& type) const {
    switch (m_kind) {
    // The result points into this very value: it lasts no longer than the value, and writing
    // through it changes the record held.
    case Kind::Plain: return m_type->CastUp(const_cast<std::byte*>(m_as.bytes), type);
    case Kind::Shared: return m_type->CastUp(m_as.pointer, type);
    case Kind::Object: return type.InstanceIn(AsObject());
    default: return nullptr;
    }
}

bool Value::ReadList(ValueList& items) const {
    if (const ValueList* list = AsList()) {
        items = *list;
        return true;
    }
    if (m_kind != Kind::Table) return false;
    items = Table(AsTable()).Items();
    return true;
}

bool Value::ReadPairs(ValuePairs& pairs) const {
    if (m_kind == Kind::Table) {
        pairs = Table(AsTable()).Pairs();
        return true;
    }
    const ValueMap* map = AsMap();
    // A shared instance may itself be a map with text keys.
    if (!map && m_kind == Kind::Shared) map = Instance<ValueMap>();
    if (!map) return false;
    pairs.assign(map->begin(), map->end());
    return true;
}

const Value& Value::operator[](std::string_view key) const {
    // A missing key or a value of another kind gives this lasting none, so value["a"]["b"] needs
    // no check in between.
    static const Value none{};
    const ValueMap* map = AsMap();
    const Value* found = map ? map->Find(key) : nullptr;
    return found ? *found : none;
}

std::string Value::ToString() const {
    switch (m_kind) {
    case Kind::None: return {};
    case Kind::Bool: return m_as.boolean ? "true" : "false";
    case Kind::Integer: return std::to_string(m_as.integer);
    // Seven significant digits hide the noise of a widened float: 0.1f reads 0.1, not
    // 0.10000000149.
    case Kind::Number: return fmt::format("{:.7g}", m_as.number);
    case Kind::Text: return std::string(AsText());
    case Kind::Object: return AsObject() ? AsObject()->ToString() : Description();
    case Kind::Plain:
    case Kind::Shared: return RecordToString(*this);
    case Kind::Type: return m_type->FullName();
    default: return Description();
    }
}

std::string Value::Description() const {
    switch (m_kind) {
    case Kind::None: return "nil";
    case Kind::Bool: return "a boolean";
    case Kind::Integer:
    case Kind::Number: return "the number " + ToString();
    // The limit counts bytes: 40 are still quoted, 41 give "a text".
    case Kind::Text: return AsText().size() <= 40 ? fmt::format("the text \"{}\"", AsText()) : "a text";
    case Kind::List: return "a list";
    case Kind::Map: return "a map";
    case Kind::Function: return "a function";
    case Kind::Table: return "a table";
    case Kind::Type: return "the type " + m_type->FullName();
    default: return InstanceType() ? "an instance of " + InstanceType()->FullName() : "a destroyed object";
    }
}

bool Value::Equals(const Value& other) const {
    const auto isNumeric = [](Kind kind) { return kind == Kind::Integer || kind == Kind::Number; };
    // Integer 1 equals number 1.0. Mixed kinds meet as doubles, where 9007199254740993 rounds to
    // 9007199254740992; two integers are compared exactly below.
    if (m_kind != other.m_kind) return isNumeric(m_kind) && isNumeric(other.m_kind) && AsNumber() == other.AsNumber();

    const auto sameItem = [](const Value& a, const Value& b) { return a.Equals(b); };
    const auto sameEntry = [](const auto& a, const auto& b) { return a.first == b.first && a.second.Equals(b.second); };
    switch (m_kind) {
    case Kind::None: return true;
    case Kind::Bool: return m_as.boolean == other.m_as.boolean;
    case Kind::Integer: return m_as.integer == other.m_as.integer;
    case Kind::Number: return m_as.number == other.m_as.number;
    case Kind::Text: return AsText() == other.AsText();
    case Kind::List: return std::ranges::equal(*AsList(), *other.AsList(), sameItem);
    case Kind::Map: return std::ranges::equal(*AsMap(), *other.AsMap(), sameEntry);
    // Compares ids without a lookup, so values of a destroyed object still equal each other.
    case Kind::Object: return m_as.id == other.m_as.id;
    case Kind::Plain: return m_type == other.m_type && SameRecord(*this, other);
    case Kind::Shared: return m_as.pointer == other.m_as.pointer;
    case Kind::Function: return Function(AsFunction()) == Function(other.AsFunction());
    case Kind::Table: return Table(AsTable()) == Table(other.AsTable());
    case Kind::Type: return m_type == other.m_type;
    }
    return false;
}

void Value::ThrowMisfit(std::string_view expected) const {
    throw Error("expected {}, got {}", expected, Detail::DescribeMisfit(expected, *this));
}

void Value::OwnText() {
    // An empty text needs no allocation: it points at a literal and stays without an owner, so
    // each copy comes through here again.
    if (m_as.text.size == 0) {
        m_as.text.data = "";
        return;
    }
    auto owned = std::make_shared<std::string>(AsText());
    m_as.text.data = owned->data();
    m_owner = std::move(owned);
}

} // namespace Engine
