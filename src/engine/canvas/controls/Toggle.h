#pragma once

#include "engine/canvas/controls/Control.h"

namespace Engine {

class ToggleGroup;

/// A switch that each click turns over. While it is enabled it takes part in its group.
class Toggle final : public Control {
public:
    bool IsOn() const { return m_isOn; }

    /// Turning it on turns the rest of its group off first. Turning off the one that a group needs does nothing.
    void SetOn(bool on) { Set(on, true); }

    /// The same without raising any toggle's event.
    void SetOnSilently(bool on) { Set(on, false); }

    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    static void Describe(Type<Toggle>& type);

    Event<bool> onValueChanged;

private:
    friend class ToggleGroup;

    void OnClick() override { SetOn(!m_isOn); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { onValueChanged.Clear(); }

    void Set(bool on, bool announce);
    void Store(bool on);

    /// Enabled while the toggle is on.
    Handle<Graphic> m_mark;
    Handle<ToggleGroup> m_group;
    bool m_isOn = false;
};

} // namespace Engine
