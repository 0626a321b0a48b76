/*
 * Forwards each control to the shared tween list, and does nothing while there is none.
 */
#include "render/vfx/animation/TInterpolater.h"

namespace VEXA::VFX {

InterpolaterBase::~InterpolaterBase() {
    if (m_tweenList) m_tweenList->Abandon();
}

void InterpolaterBase::Stop() {
    if (m_tweenList) m_tweenList->Stop();
}

void InterpolaterBase::Kill() {
    // The member is emptied before the list is killed, so a play that the completion callback
    // starts in there is not cleared afterwards.
    if (const auto list = std::exchange(m_tweenList, nullptr)) list->Kill();
}

void InterpolaterBase::Pause(bool pause) {
    if (m_tweenList) m_tweenList->Pause(pause);
}

void InterpolaterBase::Goto(float time, bool andPlay) {
    if (m_tweenList) m_tweenList->Goto(time, andPlay);
}

void InterpolaterBase::SetTimeScale(float timeScale) {
    if (m_tweenList) m_tweenList->SetTimeScale(timeScale);
}

} // namespace VEXA::VFX
