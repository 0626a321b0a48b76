/*
 * Passes a screen's options to whoever asks by way of the global data, so neither side needs to
 * know the other. Each update replaces the whole set, and disabling the component does not
 * withdraw it.
 */
#include "ui/widgets/UIPlayerOptions.h"

#include "core/managers/GameGlobal.h"
#include "engine/base/types/Type.h"
#include "proto/MessageConvert.h"

using namespace Engine;

namespace {

constexpr std::string_view DataPath = "PlayerOptions";

} // namespace

ENGINE_REGISTER(UIPlayerOptions);

void UIPlayerOptions::Describe(Type<UIPlayerOptions>& type) {
    type.Base<Component>()
        .Field("Options", &UIPlayerOptions::Options)
        .Method("UpdateOptions()", &UIPlayerOptions::UpdateOptions)
        .Static("HasOption(option)", &UIPlayerOptions::HasOption);
}

void UIPlayerOptions::UpdateOptions() const {
    if (const auto root = GameGlobal::Instance()) root->SetData(DataPath, static_cast<int>(Options));
}

bool UIPlayerOptions::HasOption(PlayerOptions option) {
    const auto root = GameGlobal::Instance();
    // If 5 was published, asking for 4 or 6 gives true and asking for 2 gives false. Without a
    // `GameGlobal` there are no options.
    return root && (root->GetDataAs<int>(DataPath) & option) != 0;
}
