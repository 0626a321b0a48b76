/*
 * Turns description calls into entries of one TypeInfo. AddMethod splits a signature into names
 * and defaults and pairs them with the parameters that binding has already filled in. Each kind of
 * member goes through AddMember, which settles name clashes. Publish comes last: it marks the type
 * as described and files it under the full name it has at that moment. A description that does not
 * add up ends in Fail, which throws.
 */
#include "engine/base/types/TypeBuilder.h"

#include "engine/base/Error.h"

#include <charconv>

namespace Engine {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

// "a, b = 1" gives "a" and "b = 1". Blank text gives no parts, so "()" means no parameters. The
// parts are views into `text` and live no longer than it does.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    while (!Trimmed(text).empty()) {
        const std::size_t comma = std::min(text.find(','), text.size());
        parts.push_back(Trimmed(text.substr(0, comma)));
        // The last part has no comma after it, so the step is capped at what is left.
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return parts;
}

template <class Number>
bool ParseWhole(std::string_view text, Number& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops quietly at the first character it cannot use. Without the check of `end`,
    // "1.5" would pass as the integer 1.
    return error == std::errc() && end == text.data() + text.size();
}

Value ParseLiteral(std::string_view text) {
    if (text == "nil") return {};
    if (text == "true" || text == "false") return text == "true";
    // Integers are tried before doubles, so "1" stays an integer and "1.0" becomes a double. An
    // integer too large for 64 bits falls through to the double as well.
    if (std::int64_t integer = 0; ParseWhole(text, integer)) return integer;
    if (double number = 0; ParseWhole(text, number)) return number;
    // A bare word is an enumeration's member, which is read from its name.
    return text.starts_with('\'') ? text.substr(1, text.size() - 2) : text;
}

} // namespace

void TypeBuilder::SetBase(const TypeInfo& base, void* (*toBase)(void*)) {
    // CastUp follows both together, so the base and the function that converts to it are set as a
    // pair.
    m_type.m_base = &base;
    m_type.m_toBase = toBase;
}

void TypeBuilder::SetObjectClass(void* (*instanceIn)(Object&), Object* (*newObject)()) {
    m_type.m_instanceIn = instanceIn;
    m_type.m_newObject = newObject;
}

void TypeBuilder::SetOtherForm(bool (*read)(ErasedPointer, const Value&, void*), ErasedPointer reader) {
    m_type.m_readAlso = read;
    m_type.m_reader = reader;
}

void TypeBuilder::AddEnumerator(std::string_view name, std::int64_t value) {
    m_type.m_enumerators.Append(std::string(name), value);
}

void TypeBuilder::AddMethod(std::string_view signature, Overload overload) {
    const std::size_t open = signature.find('(');
    if (open == std::string_view::npos || !signature.ends_with(')')) Fail(signature, "lists no parameters");
    const std::string_view name = open == 0 ? "operator new" : signature.substr(0, open);

    // Taken out whole because the loop below deals them out again between inputs and outputs.
    std::vector<Overload::Parameter> parameters = std::exchange(overload.inputs, {});
    // For "Open(seconds, silent = false)" `open` is 4 and the size 29, so the 23 characters from 5
    // on are split.
    std::vector<std::string_view> written = SplitAtCommas(signature.substr(open + 1, signature.size() - open - 2));
    // Binding counts the object as a parameter but signatures leave it out, so it is added here to
    // make the counts match.
    if (overload.hasSelf) written.insert(written.begin(), "self");
    // The loop indexes both lists with one `i` and relies on their equal length.
    if (written.size() != parameters.size()) Fail(signature, "does not name each parameter once");
    if (parameters.size() > Arguments::Capacity) Fail(signature, "has too many parameters");

    for (std::size_t i = 0; i < parameters.size(); ++i) {
        Overload::Parameter& parameter = parameters[i];
        const std::size_t equals = written[i].find('=');
        parameter.name = Trimmed(written[i].substr(0, equals));
        if (equals != std::string_view::npos) parameter.fallback = ParseLiteral(Trimmed(written[i].substr(equals + 1)));
        // A default of nil parses to none and so does not count as a fallback.
        overload.hasFallbacks |= !parameter.fallback.IsNone();
        (parameter.isOut ? overload.outputs : overload.inputs).push_back(std::move(parameter));
    }

    overload.takesAnyNumber = signature.ends_with("...)");
    if (overload.takesAnyNumber && overload.hasFallbacks) Fail(signature, "has both defaults and \"...\"");

    Member& method = AddMember(name, Member::Kind::Method);
    // Static only while no overload takes an object. One that does clears the flag for good, since
    // a later static overload finds the list filled and the flag false. This must run before the
    // push, which would make the list non-empty.
    method.m_isStatic = !overload.hasSelf && (method.m_overloads.empty() || method.m_isStatic);
    method.m_overloads.push_back(std::move(overload));
}

void TypeBuilder::AddProperty(std::string_view name, bool isStatic, Overload getter, Overload setter) {
    Member& property = AddMember(name, Member::Kind::Property);
    property.m_isStatic = isStatic;
    property.m_getter = std::move(getter);
    property.m_setter = std::move(setter);
}

void TypeBuilder::AddVariable(std::string_view name, Member::Kind kind, bool isStatic, const Variable& variable,
                              Overload setter) {
    Member& member = AddMember(name, kind);
    member.m_isStatic = isStatic;
    member.m_variable = variable;
    member.m_setter = std::move(setter);
}

void TypeBuilder::Publish() {
    // Only SetObjectClass sets `m_instanceIn`, so plain records and enumerations may go without a
    // base. Among object classes only Object itself may.
    if (m_type.m_instanceIn && !m_type.m_base && &m_type != &TypeOf<Object>()) Fail("Base", "is not described");
    m_type.m_isDescribed = true;
    TypeRegistry::Publish(m_type);
}

bool TypeBuilder::RegisterEnum(const std::type_info& type, std::string_view names,
                               std::span<const std::int64_t> values) {
    TypeBuilder builder(type);
    std::size_t index = 0;
    // Pairs by position: "Debug, Info" with {0, 1} gives Debug 0 and Info 1. `values` needs an
    // entry for each name.
    for (const std::string_view name : SplitAtCommas(names)) builder.AddEnumerator(name, values[index++]);
    builder.Publish();
    return true;
}

Member& TypeBuilder::AddMember(std::string_view name, Member::Kind kind) {
    for (const auto& member : m_type.m_members) {
        if (member->Name() != name) continue;
        // A name may repeat only among methods, where the existing member is returned to gain
        // another overload. Bases are not searched, so a class may describe an inherited name
        // anew.
        if (!member->IsMethod() || kind != Member::Kind::Method) Fail(name, "is described twice");
        return *member;
    }
    return *m_type.m_members.emplace_back(std::make_unique<Member>(m_type, name, kind));
}

void TypeBuilder::Fail(std::string_view member, std::string_view problem) const {
    throw std::logic_error(fmt::format("{}: {} {}", m_type.FullName(), member, problem));
}

} // namespace Engine
