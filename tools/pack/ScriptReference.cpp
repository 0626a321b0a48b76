/*
 * Writes the reference page from the type registry, so it lists what is registered at the time of
 * the call. After the fixed preface each type gets a section with its base, its enumerators and
 * its members, in the registry's order. Methods go through `MethodLine`, other members get a mark
 * from `KindOf`.
 */
#include "pack/ScriptReference.h"

#include "engine/base/types/TypeRegistry.h"

#include <fmt/format.h>

namespace Pack {
namespace {

using namespace Engine;

constexpr std::string_view Preface = R"(# Script reference

Every type below hangs under the global `Host`. Methods take a colon and statics a dot. A *field* can be set by
templates too, and a *private field* only by them. Message classes and their enumerations are not listed: they go by
their full names in `src/proto/schemas`. The rows of the configuration tables (`VEXA.Xlsx.XlsxManager`) are read-only
messages: change a `Clone()` of one.
)";

std::string ParameterText(const Overload::Parameter& parameter) {
    const std::string text = fmt::format("{}: {}", parameter.name, parameter.typeName());
    // A fallback of none is shown as no fallback at all. Texts are quoted, so that an empty one
    // still shows, as `""`.
    if (parameter.fallback.IsNone()) return text;
    const std::string_view quote = parameter.fallback.IsText() ? "\"" : "";
    return fmt::format("{} = {}{}{}", text, quote, parameter.fallback.ToString(), quote);
}

std::string MethodLine(const Member& method, const Overload& overload) {
    std::vector<std::string> inputs, results;
    // `hasSelf` counts as 1 or 0 here: it drops the leading self parameter, which a call with a
    // colon passes by itself.
    for (const auto& input : std::span(overload.inputs).subspan(overload.hasSelf))
        inputs.push_back(ParameterText(input));
    // The return value comes first, if there is one, and the output parameters follow it as
    // further results.
    if (overload.resultName) results.push_back(overload.resultName());
    for (const auto& output : overload.outputs) results.push_back(ParameterText(output));

    // A constructor is registered as "operator new" and listed under its type's name, without
    // colon or dot.
    const std::string name = method.Name() == "operator new" ? std::string(method.Owner().Name())
                                                             : (overload.hasSelf ? ':' : '.') + method.Name();
    return fmt::format("- `{}({})`{}{}\n", name, fmt::join(inputs, ", "), results.empty() ? "" : " → ",
                       fmt::join(results, ", "));
}

std::string_view KindOf(const Member& member) {
    // Fields are sorted out first, so a field shows whether it is public but not whether it is
    // static or writable. A writable instance property gets no mark.
    if (member.IsField()) return member.IsPublic() ? " (field)" : " (private field)";
    if (member.IsStatic()) return member.IsWritable() ? " (static)" : " (static, read-only)";
    return member.IsWritable() ? "" : " (read-only)";
}

std::string Section(const TypeInfo& type) {
    std::string text = fmt::format("\n## {}\n\n", type.FullName());
    if (type.Base()) text += fmt::format("Derives from `{}`.\n\n", type.Base()->FullName());
    for (const auto& [name, value] : type.Enumerators()) text += fmt::format("- `.{}` = {}\n", name, value);
    for (const auto& member : type.Members()) {
        // A method gets a line for each overload, and the line with a value type below is for
        // members that are not methods.
        for (const Overload& overload : member->Overloads()) text += MethodLine(*member, overload);
        if (!member->IsMethod())
            text += fmt::format("- `.{}`: {}{}\n", member->Name(), member->ValueTypeName(), KindOf(*member));
    }
    return text;
}

} // namespace

std::string ScriptReference() {
    std::string text(Preface);
    for (const auto& [name, type] : TypeRegistry::All()) text += Section(*type);
    return text;
}

} // namespace Pack
