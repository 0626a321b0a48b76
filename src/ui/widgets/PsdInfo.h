#pragma once

#include "engine/scene/Component.h"

namespace VEXA::PSD2UI {

// What the layout import tool leaves in a template, to find its way at the next import. The client only carries it.

struct LayerName {
    int id = 0;
    std::string name;

    static void Describe(Engine::Type<LayerName>& type);
};

struct PsdInfo final : Engine::Component {
    std::string psdPath;
    std::vector<LayerName> deletedLayers;

    static void Describe(Engine::Type<PsdInfo>& type);
};

struct PsdLayerIdTag final : Engine::Component {
    int LayerId = 0;

    static void Describe(Engine::Type<PsdLayerIdTag>& type);
};

} // namespace VEXA::PSD2UI
