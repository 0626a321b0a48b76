/*
 * Turns a click that `Control` has let through into an event, which loses its listeners on
 * destruction.
 */
#pragma once

#include "engine/canvas/controls/Control.h"

namespace Engine {

class Button final : public Control {
public:
    static void Describe(Type<Button>& type);

    Event<> onClick;

private:
    void OnClick() override { onClick.Raise(); }
    void OnDestroy() override { onClick.Clear(); }
};

} // namespace Engine
