#pragma once

#include "engine/base/Error.h"
#include "engine/canvas/controls/Button.h"
#include "engine/scene/Transform.h"
#include "support/ClientTest.h"
#include "support/common/Gestures.h"
#include "ui/windows/UIManager.h"

namespace Test {

/// A test that plays the sample game's own windows and scripts with the mouse.
class SampleTest : public ClientTest {
protected:
    SampleTest() { baseTrees.insert(baseTrees.end() - 1, SourcePath("sample/game")); }

    /// Waits for the window to be on stage. Without a budget, it waits for another thread or process, such as a
    /// server whose answer opens the window.
    template <class T>
    T& Part(std::string_view window, std::string_view path, std::optional<FrameBudget> budget = std::nullopt,
            std::source_location line = std::source_location::current()) {
        const auto find = [&] {
            const auto manager = VEXA::UI::UIManager::Instance();
            return manager ? manager->FindWindow(window) : nullptr;
        };
        const Awaited awaited{fmt::format("the window {}", window), line};
        if (budget) RunUntil([&] { return find() != nullptr; }, *budget, awaited);
        else RunUntil([&] { return find() != nullptr; }, FrameLength, awaited);
        const Engine::Transform* part = find()->GetTransform().Find(path);
        if (!part) throw Engine::Error("{} has no {}", window, path);
        return *part->GetComponent<T>();
    }

    /// Gives the window time to open first.
    void Click(std::string_view window, std::string_view path, std::optional<FrameBudget> budget = std::nullopt,
               std::source_location line = std::source_location::current()) {
        const Engine::Button& button = Part<Engine::Button>(window, path, budget, line);
        Seconds(0.3);
        Hand(*this).Click(button);
    }
};

} // namespace Test
