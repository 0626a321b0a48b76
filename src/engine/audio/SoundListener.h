#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Where sounds with a range are heard from, facing along z. Of several, the one enabled last counts; without any,
/// every sound is heard as if from close by.
class SoundListener final : public Component {
public:
    static void Describe(Type<SoundListener>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
