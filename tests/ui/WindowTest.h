#pragma once

#include "engine/canvas/RectangleTransform.h"
#include "support/ClientTest.h"
#include "ui/windows/UIManager.h"

namespace Test {

/// The client with windows of the test's own. Their scripts have `ui`, `window` and `note`, and note every call.
class WindowTest : public ClientTest {
protected:
    struct Window {
        /// Further fields of its row, further components, and its children.
        std::string row, components, children;

        /// Runs after the functions that note the calls have been defined.
        std::string script;
    };

    /// An animator with a "Close" of 0.3 s.
    static constexpr const char* SlowClose =
        R"({"$type": "Engine.Animator", "states": [{"name": "Rest"}, {"name": "Close", "clip": "UI/Close"}]})";

    WindowTest() { AddTemplate("UI/Close", R"({"$type": "Engine.AnimationClip", "length": 0.3})"); }

    void AddWindow(const std::string& name, const Window& window = {}) {
        const auto more = [](const std::string& json) { return json.empty() ? json : ", " + json; };
        m_rows += fmt::format(R"({}{{"name": "{}"{}}})", m_rows.empty() ? "" : ", ", name, more(window.row));
        AddRows("UIWindowConfig", "[" + m_rows + "]");
        AddTemplate(fmt::format("UI/Prefab/Window/{0}/{0}", name),
                    fmt::format(R"({{"components": [{{"$type": "Engine.RectangleTransform"}},
                        {{"$type": "Engine.Canvas"}}, {{"$type": "VEXA.UI.UIWindow"}},
                        {{"$type": "VEXA.Lua.LuaInjector", "m_luaScriptPath": "Windows/{}"}}{}], "children": [{}]}})",
                                name, more(window.components), window.children));
        AddScript("Windows/" + name, fmt::format(R"(
            window = sceneObject:GetComponent(Host.VEXA.UI.UIWindow)
            for _, call in ipairs {{"SetupWindow", "InitWindow", "UninitWindow", "BackWindow", "SaveContext",
                                   "LoadContext", "DestroyWindow"}} do
                _ENV[call] = function() note("{0}." .. call:gsub("Window", "")) end
            end
            function Focus(on) note(on and "{0}+" or "{0}-") end
            {1})",
                                                 name, window.script));
    }

    void Boot() {
        ClientTest::Boot();
        RunLua(R"(
            ui, store, notes = Host.VEXA.UI.UIManager.Instance, require("Framework/Store").shared, {}
            function note(what) notes[#notes + 1] = tostring(what) end
            function find(name) return Host.Engine.Scene.Find(name, true) end)");
    }

    static VEXA::UI::UIManager& Ui() { return *VEXA::UI::UIManager::Instance(); }

    /// What the scripts have noted since this was last asked.
    static std::string Notes() {
        return RunLua("local all = table.concat(notes, ' '); notes = {}; return all").To<std::string>();
    }

    /// The names below one of the manager's roots, placeholders included.
    static std::string Under(std::string_view root) {
        std::string names;
        for (const auto* child : Ui().GetTransform().Find(fmt::format("Canvas/{}", root))->Children())
            names += (names.empty() ? "" : " ") + child->Name();
        return names;
    }

private:
    std::string m_rows;
};

} // namespace Test
