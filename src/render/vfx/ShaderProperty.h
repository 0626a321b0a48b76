#pragma once

#include "engine/graphics/values/PropertyId.h"

/// The properties by which actors are faded and flashed.
struct ShaderProperty {
    static inline const Engine::PropertyId Alpha = "_Alpha";
    static inline const Engine::PropertyId AddColor = "_AddColor";
};
