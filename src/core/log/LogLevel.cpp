/*
 * Registers the log levels and reads their names back from that registration.
 */
#include "core/log/LogLevel.h"

#include "engine/base/types/Type.h"

namespace VEXA::Debug {

ENGINE_REGISTER_ENUM(LogLevel, Debug, Info, Warning, Error);

// For example, 2 gives "Warning", while 7 matches no enumerator and gives "7".
std::string NameOf(LogLevel level) {
    const auto number = static_cast<std::int32_t>(level);
    for (const auto& [name, value] : Engine::TypeOf<LogLevel>().Enumerators())
        if (value == number) return name;
    return std::to_string(number);
}

} // namespace VEXA::Debug
