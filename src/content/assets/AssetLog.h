#pragma once

#include "core/log/LogTool.h"

namespace VEXA::Asset {

inline constexpr std::string_view LogTag = "Asset";

} // namespace VEXA::Asset
