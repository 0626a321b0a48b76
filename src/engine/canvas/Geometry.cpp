/*
 * Registers the layout enums and the four fields of a padding, which also reads from one number.
 */
#include "engine/canvas/Geometry.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER_ENUM(Axis, Horizontal, Vertical);
ENGINE_REGISTER_ENUM(Alignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);
ENGINE_REGISTER(Padding);

void Padding::Describe(Type<Padding>& type) {
    type.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom)
        .ReadAlso([](const Value& value, Padding& out) {
            // A lone 8 becomes {8, 8, 8, 8}; a value that is not a number leaves `out` as it was.
            float all = 0;
            if (!value.Read(all)) return false;
            out = {all, all, all, all};
            return true;
        });
}

} // namespace Engine
