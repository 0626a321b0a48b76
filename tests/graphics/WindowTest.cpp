#include "engine/device/Window.h"
#include "engine/base/io/Files.h"
#include "engine/device/Screen.h"
#include "support/GraphicsTest.h"
#include "support/common/Process.h"

#include <SDL.h>

namespace Test {
namespace {

using namespace Engine;
using namespace Colors;
using testing::ElementsAre;
using testing::HasSubstr;

class Witness final : public Component {
public:
    std::vector<std::string> heard;

private:
    void OnPause(bool paused) override { heard.emplace_back(paused ? "paused" : "resumed"); }
    void OnFocus(bool focused) override { heard.emplace_back(focused ? "focused" : "unfocused"); }
};

void Send(SDL_WindowEventID what) {
    SDL_Event event{.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(what)}};
    SDL_PushEvent(&event);
}

using TheWindow = GraphicsTest;

TEST_F(TheWindow, TellsTheApplicationAndItsListenersWhatHappensToIt) {
    Frames();
    const auto& witness = SceneObject::Create("Witness").AddComponent<Witness>();
    int events = 0;
    Window::Listen([&](const SDL_Event&) { ++events; });

    for (const SDL_WindowEventID what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                         SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        Send(what);
        Frames();
    }
    EXPECT_THAT(witness.heard, ElementsAre("unfocused", "paused", "resumed", "focused"));
    EXPECT_EQ(events, 4);

    EXPECT_FALSE(Application::IsQuitting());
    Send(SDL_WINDOWEVENT_CLOSE);
    Frames();
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(TheWindow, ThePictureFollowsItsSize) {
    AddCamera(Blue);
    AddBox({28, 20, 8, 8}, Red);
    Frames();
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 200, 96);

    EXPECT_EQ(AreaOf(DrawFrame(), Red), (Rect{92, 40, 16, 16}));
    EXPECT_EQ(Screen::Size(), Vector2(200, 96));
    EXPECT_EQ(Window::ToScreenPoint({10, 6}), Vector2(10, 90));
}

class HeadlessClient : public testing::Test, public EngineRig {
protected:
    HeadlessClient() {
        EnableDrawing(*this, 1, 1);
        Author("Resources/ProjectSettings.json", R"({"$type": "Engine.ProjectSettings", "firstScene": "Only"})");
        Author("Scenes/Only.json", R"({"children": [
            {"components": [{"$type": "Engine.Camera", "backgroundColor": "#00f", "orthographic": true}]},
            {"components": [{"$type": "Engine.Transform", "localPosition": [0, 2.5, 1], "localScale": [500, 500, 1]},
                            {"$type": "Engine.SpriteRenderer", "sprite": "Dot"}]}]})");
        Author("Resources/Dot.png", Stripes({Red}).EncodePng());
        Pack();
    }

    Process Launch(const std::string& variable) {
        return Process({"env", variable, BuildPath("bin/vexa"), "--content", options.contentFolder, "--data",
                        options.dataFolder, "--headless", "--size", "40x20", "--frames", "2", "--screenshot",
                        folder / "shot.png"});
    }
};

TEST_F(HeadlessClient, WritesItsLastFrameWithoutADisplay) {
    Process client = Launch("DISPLAY=");
    ASSERT_EQ(client.Wait(), 0) << client.Output();
    const Bitmap shot = Bitmap::Decode(Files::Read(folder / "shot.png"));
    EXPECT_EQ(AreaOf(shot, Blue), (Rect{0, 0, 40, 20}));
    EXPECT_EQ(AreaOf(shot, Red), (Rect{15, 10, 10, 10}));
}

TEST_F(HeadlessClient, SaysSoAndFailsWithoutAGraphicsDriver) {
    Process client = Launch("__EGL_VENDOR_LIBRARY_FILENAMES=/nowhere");
    EXPECT_EQ(client.Wait(), 1);
    EXPECT_THAT(client.Output(), HasSubstr("OpenGL ES 3.0 is needed"));
}

} // namespace
} // namespace Test
