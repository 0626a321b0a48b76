/*
 * Ties the game's layer names to the engine's numbers. While statics are initialised it declares
 * the sorting layers to the engine from the enumerators; later it turns names back into enum
 * values. Object layers are looked up in the enum itself, sorting layers in the engine's table.
 */
#include "core/util/Layers.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/values/SortingLayer.h"

using namespace Engine;

ENGINE_REGISTER(Layers);
ENGINE_REGISTER_ENUM(Layers::ObjectLayer, Default, TransparentFX, IgnoreRaycast, Water, UI, GUIInput, GUINormal,
                     NpcCollider, ActorTrigger, ActorUI, DebugBox);
ENGINE_REGISTER_ENUM(Layers::SortingLayer, None, Default, FarFullScreenEffect, FarScene, MidScene, MidEffectBack,
                     MidActor, MidEffectFront, NearScene, NearEffect, NearFullScreenEffect, CanvasLayer_0,
                     CanvasLayer_1, CanvasLayer_2, CanvasLayer_3, CanvasLayer_4, CanvasLayer_5, CanvasLayer_6,
                     CanvasLayer_7, CanvasLayer_8, CanvasLayer_9);

// In code and not in content, so that the packer can check the layers that templates name.
[[maybe_unused]] static const bool s_declared = [] {
    // Skips `None` (-1) and `Default` (0), so `FarFullScreenEffect` is declared as 1 and
    // `CanvasLayer_9` as 19.
    for (const auto& [name, id] : TypeOf<Layers::SortingLayer>().Enumerators())
        if (id > 0) SortingLayer::Declare(name, static_cast<int>(id));
    return true;
}();

void Layers::Describe(Type<Layers>& type) {
    type.Static("GetObjectLayer(layerName)", &Layers::GetObjectLayer)
        .Static("GetSortingLayer(layerName)", &Layers::GetSortingLayer);
}

Layers::ObjectLayer Layers::GetObjectLayer(std::string_view layerName) {
    const std::int64_t* number = TypeOf<ObjectLayer>().Enumerators().Find(layerName);
    return number ? static_cast<ObjectLayer>(*number) : ObjectLayer::Default;
}

Layers::SortingLayer Layers::GetSortingLayer(std::string_view layerName) {
    // Asks the engine's table and not the enum, where "None" would be found as -1 and returned as
    // a layer.
    const auto layer = Engine::SortingLayer::Named(layerName);
    return layer ? static_cast<SortingLayer>(layer->Id()) : SortingLayer::Default;
}
