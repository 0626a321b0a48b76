#pragma once

#include "engine/canvas/controls/ScrollView.h"
#include "engine/script/LuaEnvironment.h"
#include "support/CanvasSupport.h"
#include "support/EngineTest.h"

namespace Test {

/// A test of what lies in a scroll view and is driven from Lua.
class ScrollTest : public EngineTest {
protected:
    /// The middle of the viewport, on the screen.
    static constexpr Engine::Vector2 Middle{300, 300};

    void SetUp() override;
    void TearDown() override;

    /// In place of the last one, a square view of 300 that scrolls along `axis`, with content that fills it.
    void NewView(Engine::Axis axis);

    /// Runs Lua in which `view` and `content` are known, and gives its first result.
    Engine::Value Lua(std::string_view code);

    /// The content's position.
    Engine::Vector2 Position() const { return content->AnchoredPosition(); }

    /// The active children of the content.
    std::vector<Engine::RectangleTransform*> Shown() const;

    Engine::Canvas* canvas = nullptr;
    Engine::Handle<Engine::ScrollView> view;
    Engine::Handle<Engine::RectangleTransform> content;
    std::optional<Engine::LuaEnvironment> lua;
    Hand hand{*this};
};

} // namespace Test
