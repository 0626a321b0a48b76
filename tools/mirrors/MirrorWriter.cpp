/*
 * Builds the text of a C++ header and source from a schema's descriptor and touches no disk.
 * WriteHeader and WriteSource both pick their types through MessagesOf and EnumsOf, so
 * declarations and definitions cover the same set. Each field passes through MappingOf, whose type
 * goes into the header's member and whose conversion goes into the source's constructor; a change
 * to one half usually needs the other.
 */
#include "mirrors/MirrorWriter.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.pb.h>

#include <cctype>
#include <stdexcept>

namespace Mirrors {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// Messages held by value as an engine type, matched by full name before the general sub-message
// rule applies. Each conversion is given a pointer, which is null for an unset field.
constexpr struct {
    std::string_view message, type, conversion;
} Vectors[] = {
    {"VEXA.Proto.Vector2Proto", "Engine::Vector2", "Vector2ProtoToVector2"},
    {"VEXA.Proto.Vector3Proto", "Engine::Vector3", "Vector3ProtoToVector3"},
    {"VEXA.Proto.Vector2ProtoF", "Engine::Vector2", "ProtoFToVector2"},
};

/// This program is built before the schemas, so it meets their options as unknown fields.
bool HasOption(const FileDescriptor& file, const std::string& name) {
    // The lookup succeeds only if the schema that declares the option is already in this file's
    // pool. Otherwise `option` is null, the loop never runs and the option counts as not given.
    const FieldDescriptor* option = file.pool()->FindExtensionByName("VEXA.Proto." + name);
    const auto& given = file.options().unknown_fields();
    for (int i = 0; option && i < given.field_count(); ++i)
        if (given.field(i).number() == option->number()) return given.field(i).varint() != 0;
    return false;
}

std::vector<const Descriptor*> MessagesOf(const FileDescriptor& file) {
    // Without the option the list has size zero and the loop below does nothing. Only top-level
    // messages are counted, not nested ones.
    std::vector<const Descriptor*> messages(HasOption(file, "all_uniproto") ? file.message_type_count() : 0);
    for (int i = 0; auto& message : messages) message = file.message_type(i++);
    return messages;
}

std::vector<const EnumDescriptor*> EnumsOf(const FileDescriptor& file) {
    std::vector<const EnumDescriptor*> enums(HasOption(file, "all_unienum") ? file.enum_type_count() : 0);
    for (int i = 0; auto& type : enums) type = file.enum_type(i++);
    return enums;
}

// "VEXA.Proto" becomes "VEXA::Proto". An empty package gives an empty string, so NameOf then
// yields a name that starts with "::", which is still valid at global scope.
std::string NamespaceOf(const FileDescriptor& file) {
    std::string name;
    for (const char letter : file.package()) name += letter == '.' ? "::" : std::string(1, letter);
    return name;
}

// The closing brace follows `code` directly, so `code` has to end with its own line break.
std::string InNamespace(const FileDescriptor& file, const std::string& code) {
    return file.package().empty() ? code : fmt::format("namespace {} {{\n\n{}}}\n", NamespaceOf(file), code);
}

/// In full, as a mirror's fields are often named like their types.
template <class Type>
std::string NameOf(const Type& type, std::string_view prefix = "") {
    return fmt::format("{}::{}{}", NamespaceOf(*type.file()), prefix, type.name());
}

// Only the first letter changes: "actor_id" becomes "Actor_id". The declaration, the conversion
// and the registration all take the name from here, so they agree.
std::string MemberOf(const FieldDescriptor& field) {
    return static_cast<char>(std::toupper(field.name()[0])) + field.name().substr(1);
}

/// The type of one value in a mirror, and what is applied to the message's value (a sub-message's address) to get it.
struct Mapping {
    // An empty conversion takes the value as it is; the generated parentheses around it are then
    // harmless.
    std::string type, conversion;
};

Mapping MappingOf(const FieldDescriptor& field) {
    // A map field also has a message type, that of its entries. Excluded here, it reaches the
    // switch as a message and throws.
    if (const Descriptor* message = field.message_type(); message && !field.is_map()) {
        for (const auto& [name, type, conversion] : Vectors)
            if (name == message->full_name())
                return {std::string(type), fmt::format("VEXA::Proto::ActorLogicEx::{}", conversion)};
        return {fmt::format("std::shared_ptr<{}>", NameOf(*message, "UP_")), NameOf(*message, "UP_") + "::From"};
    }
    const auto cast = [](const std::string& type) { return Mapping{type, fmt::format("static_cast<{}>", type)}; };
    // The switch is on the declared type, not the C++ one, so sint32 throws although it is also an
    // int in C++.
    switch (field.type()) {
    case FieldDescriptor::TYPE_BOOL: return {"bool"};
    case FieldDescriptor::TYPE_INT32: return {"int"};
    case FieldDescriptor::TYPE_FLOAT: return {"float"};
    case FieldDescriptor::TYPE_STRING: return {"std::string"};
    case FieldDescriptor::TYPE_SFIXED64: return {"VEXA::GamePlay::Fixed64"};
    case FieldDescriptor::TYPE_ENUM: return cast(NameOf(*field.enum_type(), "UP_"));
    default: throw std::runtime_error(field.full_name() + " has a type that no mirror can hold");
    }
}

// The numbers are copied along with the names, because MappingOf converts enumerations with a
// plain static_cast.
std::string DeclareEnum(const EnumDescriptor& type) {
    std::string members;
    for (int i = 0; i < type.value_count(); ++i)
        members += fmt::format("    {} = {},\n", type.value(i)->name(), type.value(i)->number());
    return fmt::format("enum class UP_{} {{\n{}}};\n\n", type.name(), members);
}

std::string RegisterEnum(const EnumDescriptor& type) {
    std::string members;
    // The comma leads each member, since the type's name already stands first among the macro's
    // arguments.
    for (int i = 0; i < type.value_count(); ++i) members += ",\n    " + type.value(i)->name();
    return fmt::format("ENGINE_REGISTER_ENUM(UP_{}{});\n\n", type.name(), members);
}

std::string DeclareMirror(const Descriptor& type) {
    std::string members;
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor& field = *type.field(i);
        const std::string item = MappingOf(field).type;
        // The empty braces zero numbers and flags, so a default-constructed mirror has no
        // indeterminate fields.
        members +=
            fmt::format("    {} {}{{}};\n", field.is_repeated() ? "std::vector<" + item + '>' : item, MemberOf(field));
    }
    return fmt::format(R"(struct UP_{0} {{
    UP_{0}() = default;
    UP_{0}(const {1}& message);

    /// None for none.
    static std::shared_ptr<UP_{0}> From(const {1}* message);

    static void Describe(Engine::Type<UP_{0}>& type);

{2}}};

)",
                       type.name(), NameOf(type), members);
}

std::string ConvertField(const FieldDescriptor& field) {
    // Protobuf's C++ accessors are in lower case, whatever the case in the schema.
    const std::string conversion = MappingOf(field).conversion, &getter = field.lowercase_name();
    // A repeated int32 "ids" gives "for (const auto& item : message.ids())
    // Ids.push_back((item));". For messages "&" is added, as their conversions take an address.
    if (field.is_repeated())
        return fmt::format("    for (const auto& item : message.{}()) {}.push_back({}({}item));\n", getter,
                           MemberOf(field), conversion, field.message_type() ? "&" : "");
    // The getter of an unset sub-message returns a default instance, which would pass for a real
    // one. Asking has_ first keeps the difference, and From turns nullptr into an empty pointer.
    const std::string value = field.message_type() ? fmt::format("message.has_{0}() ? &message.{0}() : nullptr", getter)
                                                   : fmt::format("message.{}()", getter);
    return fmt::format("    {} = {}({});\n", MemberOf(field), conversion, value);
}

std::string DefineMirror(const Descriptor& type) {
    std::string conversions, fields;
    for (int i = 0; i < type.field_count(); ++i) {
        conversions += ConvertField(*type.field(i));
        fields += fmt::format("\n        .Field(\"{0}\", &UP_{1}::{0})", MemberOf(*type.field(i)), type.name());
    }
    // The raw string needs its own delimiter because the text contains a parenthesis followed by a
    // quote. The fields continue the Constructor chain before the semicolon, so a message without
    // fields still gives a complete statement.
    return fmt::format(R"code(ENGINE_REGISTER(UP_{0});

void UP_{0}::Describe(Engine::Type<UP_{0}>& type) {{
    type.Constructor<>("()").Constructor("(message)", &From){3};
}}

UP_{0}::UP_{0}(const {1}& message) {{
{2}}}

std::shared_ptr<UP_{0}> UP_{0}::From(const {1}* message) {{
    return message ? std::make_shared<UP_{0}>(*message) : nullptr;
}}

)code",
                       type.name(), NameOf(type), conversions, fields);
}

} // namespace

bool AreWanted(const FileDescriptor& file) {
    // An option on a file that has no types of that kind does not count.
    return !MessagesOf(file).empty() || !EnumsOf(file).empty();
}

std::string StemOf(const FileDescriptor& file) {
    // Folders are kept, so "a/b.proto" gives "a/b"; a name without a dot is returned whole.
    return file.name().substr(0, file.name().rfind('.'));
}

std::string WriteHeader(const FileDescriptor& file) {
    std::string imports, code;
    // A dependency without mirrors is skipped, as no header is generated for it to include.
    for (int i = 0; i < file.dependency_count(); ++i)
        if (AreWanted(*file.dependency(i)))
            imports += fmt::format("#include \"proto/mirrors/{}.h\"\n", StemOf(*file.dependency(i)));
    // All names are declared before any mirror, so mirrors can point to themselves or to later
    // ones. Enumerations follow in full because mirrors hold them by value.
    for (const Descriptor* type : MessagesOf(file)) code += fmt::format("class {0};\nstruct UP_{0};\n\n", type->name());
    for (const EnumDescriptor* type : EnumsOf(file)) code += DeclareEnum(*type);
    for (const Descriptor* type : MessagesOf(file)) code += DeclareMirror(*type);
    return fmt::format(R"(// Generated from {}.
#pragma once

#include "engine/base/Math.h"
#include "proto/Fixed64.h"
{}
#include <memory>
#include <string>
#include <vector>

{})",
                       file.name(), imports, InNamespace(file, code));
}

// The source includes the schema's full protobuf header, since the constructors call accessors on
// messages that the mirror header only forward-declares.
std::string WriteSource(const FileDescriptor& file) {
    std::string code;
    for (const EnumDescriptor* type : EnumsOf(file)) code += RegisterEnum(*type);
    for (const Descriptor* type : MessagesOf(file)) code += DefineMirror(*type);
    return fmt::format(R"(// Generated from {0}.
#include "proto/mirrors/{1}.h"

#include "engine/base/types/Type.h"
#include "proto/ActorLogicEx.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/{1}.pb.h"

{2})",
                       file.name(), StemOf(file), InNamespace(file, code));
}

} // namespace Mirrors
