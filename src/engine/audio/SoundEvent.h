#pragma once

#include "engine/base/OrderedMap.h"

#include <string>

namespace Engine {

template <class T>
class Type;

/// One entry of a bank's list: what is heard when its name is posted.
struct SoundEvent {
    std::string name;

    /// The file that plays unless `choices` has one for the present value of the switch or the state.
    std::string sound;
    std::string switchGroup;
    std::string stateGroup;
    OrderedMap<std::string, std::string> choices;

    /// A loop plays until it is stopped, and fades over to another sound whenever the choice changes.
    bool loop = false;

    /// Multiplied by the real-time parameter, if one is named: 0 is silent, and 1, its value until it is set, full.
    float volume = 1;
    std::string volumeParameter;

    /// The distance from the listener at which the sound has died away. With 0 it has no place.
    float range = 0;

    static void Describe(Type<SoundEvent>& type);
};

} // namespace Engine
