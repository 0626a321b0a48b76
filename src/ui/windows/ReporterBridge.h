#pragma once

#include "core/component/DelegatedBehaviour.h"

namespace VEXA::Utility {

/// Takes the messages of an on-screen log viewer, and holds the input lock `LogView` while the viewer is open.
class ReporterBridge final : public DelegatedBehaviour {
public:
    void OnShowReporter();
    void OnHideReporter();

    static void Describe(Engine::Type<ReporterBridge>& type);
};

} // namespace VEXA::Utility
