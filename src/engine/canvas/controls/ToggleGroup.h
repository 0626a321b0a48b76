#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class Toggle;

/// Keeps at most one of its toggles on.
class ToggleGroup final : public Component {
public:
    /// Whether the toggle that is on can be turned off without another taking its place.
    bool AllowsNone() const { return m_allowsNone; }
    void SetAllowsNone(bool allows) { m_allowsNone = allows; }

    /// Its enabled toggles, in the order in which they joined.
    const std::vector<Handle<Toggle>>& Toggles() const { return m_toggles; }

    /// Whatever `AllowsNone` says.
    void TurnAllOff() { TurnOffOthers(nullptr, true); }

    static void Describe(Type<ToggleGroup>& type);

private:
    friend class Toggle;

    bool NeedsOne() const { return !m_allowsNone && IsEnabled(); }
    void Add(Toggle& toggle);
    void Remove(const Toggle& toggle);
    void TurnOffOthers(const Toggle* kept, bool announce);

    std::vector<Handle<Toggle>> m_toggles;
    bool m_allowsNone = false;
};

} // namespace Engine
