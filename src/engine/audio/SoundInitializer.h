#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Opens the sound device when it is created, so that no later frame has to, and takes every sound, switch, state
/// and parameter with it when it is destroyed.
class SoundInitializer final : public Component {
public:
    static void Describe(Type<SoundInitializer>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace Engine
