/*
 * Derives readable names from protobuf enumeration values by dropping the type's prefix and
 * recasing the rest letter by letter.
 */
#include "proto/EnumNames.h"

#include <google/protobuf/descriptor.h>

#include <cctype>
#include <string_view>

namespace VEXA::Proto {

std::string MemberName(const pb::EnumValueDescriptor& value) {
    const std::string prefix = value.type()->name() + '_';
    std::string_view declared = value.name();
    if (declared.starts_with(prefix)) declared.remove_prefix(prefix.size());

    std::string name;
    // Counts as neither upper nor lower case, so the first letter is capitalised.
    char previous = '_';
    for (const char next : declared) {
        if (next != '_') {
            if (std::islower(previous)) name += next;
            else name += static_cast<char>(std::isupper(previous) ? std::tolower(next) : std::toupper(next));
        }
        previous = next;
    }
    return name;
}

std::string MemberName(const pb::EnumDescriptor& type, int number) {
    const pb::EnumValueDescriptor* value = type.FindValueByNumber(number);
    return value ? MemberName(*value) : std::to_string(number);
}

} // namespace VEXA::Proto
