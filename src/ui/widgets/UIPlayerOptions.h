#pragma once

#include "engine/scene/Component.h"
#include "proto/schemas/common.pb.h"

/// Says, whenever it is enabled, what its screen offers to do with another player: the data "PlayerOptions".
class UIPlayerOptions final : public Engine::Component {
public:
    void UpdateOptions() const;

    /// Whether the options published last have any bit of `option`.
    static bool HasOption(PlayerOptions option);

    static void Describe(Engine::Type<UIPlayerOptions>& type);

    /// A set of bits.
    PlayerOptions Options = PlayerOptions_Friends;

private:
    void OnEnable() override { UpdateOptions(); }
};
