#pragma once

// The tables that the client itself loads: those whose row message has the option `generate_loader`.

#include "content/tables/XlsxLoader.h"
#include "proto/schemas/xlsx.pb.h"
#include "proto/schemas/xlsx_ext.pb.h"

namespace VEXA::Xlsx {

using XlsxLoader_VEXA_Proto_DeviceLayout = KeyedXlsxLoader<Proto::DeviceLayout, &Proto::DeviceLayout::model>;
using XlsxLoader_VEXA_Proto_SceneConfig = KeyedXlsxLoader<Proto::SceneConfig, &Proto::SceneConfig::scenename>;
using XlsxLoader_VEXA_Proto_UIWindowConfig = KeyedXlsxLoader<Proto::UIWindowConfig, &Proto::UIWindowConfig::name>;

} // namespace VEXA::Xlsx

using XlsxLoader_ActorConfig = VEXA::Xlsx::KeyedXlsxLoader<ActorConfig, &ActorConfig::id>;
using XlsxLoader_HeroConfig = VEXA::Xlsx::KeyedXlsxLoader<HeroConfig, &HeroConfig::id>;
using XlsxLoader_ItemConfig = VEXA::Xlsx::KeyedXlsxLoader<ItemConfig, &ItemConfig::id>;
using XlsxLoader_MonsterConfig = VEXA::Xlsx::KeyedXlsxLoader<MonsterConfig, &MonsterConfig::id>;
