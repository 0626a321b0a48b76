#pragma once

#include <string_view>

namespace Engine {
template <class T>
class Type;
}

/// The game's names for the engine's object layers and sorting layers.
class Layers {
public:
    enum class ObjectLayer {
        Default = 0,
        TransparentFX = 1,
        IgnoreRaycast = 2,
        Water = 4,
        UI = 5,
        GUIInput = 12,
        GUINormal = 13,
        NpcCollider = 15,
        ActorTrigger = 16,
        ActorUI = 17,
        DebugBox = 18,
    };

    /// The ids of the sorting layers, from the farthest to the nearest. One converts to an `Engine::SortingLayer`.
    enum class SortingLayer {
        None = -1,
        Default,
        FarFullScreenEffect,
        FarScene,
        MidScene,
        MidEffectBack,
        MidActor,
        MidEffectFront,
        NearScene,
        NearEffect,
        NearFullScreenEffect,
        CanvasLayer_0,
        CanvasLayer_1,
        CanvasLayer_2,
        CanvasLayer_3,
        CanvasLayer_4,
        CanvasLayer_5,
        CanvasLayer_6,
        CanvasLayer_7,
        CanvasLayer_8,
        CanvasLayer_9,
    };

    /// Both give `Default` for a name that is not exactly a layer's; "None" is no layer.
    static ObjectLayer GetObjectLayer(std::string_view layerName);
    static SortingLayer GetSortingLayer(std::string_view layerName);

    static void Describe(Engine::Type<Layers>& type);
};
