/*
 * Describes an asset of plain bytes to the type system, as "bytes".
 */
#include "engine/assets/TextAsset.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(TextAsset);

void TextAsset::Describe(Type<TextAsset>& type) {
    type.Base<Asset>().Property("bytes", &TextAsset::GetBytes);
}

} // namespace Engine
