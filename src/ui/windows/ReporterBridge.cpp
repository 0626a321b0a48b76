/*
 * Turns the show and hide messages of a log viewer into one flag of the window manager's input
 * lock. The flag is not counted, so one hide undoes several shows.
 */
#include "ui/windows/ReporterBridge.h"

#include "engine/base/types/Type.h"
#include "proto/schemas/common.pb.h"
#include "ui/windows/UIManager.h"

namespace VEXA::Utility {
namespace {

void LockInput(bool lock) {
    // Without a manager the message is dropped, not kept for later.
    if (const auto manager = UI::UIManager::Instance()) manager->SetInputLock(::LogView, lock);
}

} // namespace

ENGINE_REGISTER(ReporterBridge);

void ReporterBridge::Describe(Engine::Type<ReporterBridge>& type) {
    type.Base<DelegatedBehaviour>()
        .Method("OnShowReporter()", &ReporterBridge::OnShowReporter)
        .Method("OnHideReporter()", &ReporterBridge::OnHideReporter);
}

void ReporterBridge::OnShowReporter() {
    LockInput(true);
}

void ReporterBridge::OnHideReporter() {
    LockInput(false);
}

} // namespace VEXA::Utility
