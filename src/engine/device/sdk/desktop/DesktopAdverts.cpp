/*
 * Acts out a rewarded video as a coroutine that raises the advert events. `ShowVideo` picks the
 * ending, and `Play` waits for a frame first, so that no event is raised inside the call.
 */
#include "engine/device/sdk/desktop/DesktopAdverts.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/async/MainThread.h"
#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(DesktopAdverts);
ENGINE_REGISTER_ENUM(DesktopAdverts::Outcome, NoVideo, Watched, Skipped, Failure);

void DesktopAdverts::Describe(Type<DesktopAdverts>& type) {
    type.Property("outcome", &DesktopAdverts::outcome)
        .Property("videoSeconds", &DesktopAdverts::videoSeconds)
        .Property("failureCode", &DesktopAdverts::failureCode);
}

Task<> DesktopAdverts::Play(Outcome ending) {
    if (ending == Outcome::Failure) {
        co_await MainThread::NextFrame();
        co_return showFailed.Raise(failureCode);
    }

    // While this is false no video is ready, so a second `ShowVideo` fails without disturbing the
    // first.
    m_isIdle = false;
    co_await MainThread::NextFrame();
    Contained([this] { opened.Raise(); });
    for (const double end = Time::RealTime() + videoSeconds; Time::RealTime() < end;) co_await MainThread::NextFrame();

    // Idle again before the last events, so a listener can show the next video from inside them.
    m_isIdle = true;
    if (ending == Outcome::Watched) Contained([this] { rewarded.Raise("desktop"); });
    closed.Raise();
}

} // namespace Engine
