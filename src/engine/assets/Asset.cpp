/*
 * Gives assets their default reading, which fills the described fields from the document and which
 * derived classes can override.
 */
#include "engine/assets/Asset.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(Asset);

void Asset::Describe(Type<Asset>& type) {
    type.Base<Object>();
}

void Asset::ReadDocument(const Value& document, DocumentReader& reader) {
    reader.ReadFields(*this, document);
}

} // namespace Engine
