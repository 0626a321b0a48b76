#pragma once

#include <cstdint>

namespace Engine {

template <class T>
class Type;

/// The engine's one source of time. It moves only between frames, by what `Advance` is given, so that a test
/// steps it by hand. Durations are in seconds unless their name says otherwise.
class Time {
public:
    /// 1 during the first frame.
    static int FrameCount() { return s_state.frameCount; }

    /// Monotonic time from the start to this frame, whatever the time scale.
    static std::int64_t RealNanoseconds() { return s_state.realNanoseconds; }
    static double RealTime() { return static_cast<double>(s_state.realNanoseconds) * 1e-9; }
    static float UnscaledDeltaTime() { return s_state.unscaledDelta; }

    /// The scaled clock takes at most a third of a second from a frame, so that a stall is not played back.
    static double ScaledTime() { return s_state.scaledTime; }
    static float DeltaTime() { return s_state.delta; }
    static float TimeScale() { return s_state.scale; }
    static void SetTimeScale(float scale);

    static constexpr float FixedStep = 0.02f;

    /// For the frame loop: begins a frame and returns how many fixed steps fall into it.
    static int Advance(std::int64_t nanoseconds);
    static void Reset();

    static void Describe(Type<Time>& type);

private:
    struct State {
        int frameCount = 0;
        std::int64_t realNanoseconds = 0;
        double scaledTime = 0;
        std::int64_t fixedSteps = 0;
        float unscaledDelta = 0;
        float delta = 0;
        float scale = 1;
    };
    static constinit State s_state;
};

} // namespace Engine
