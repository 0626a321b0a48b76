/*
 * Keeps shader values in a flat list with one entry per id. The setters, Merge and Read go through
 * Entry, which finds the property or appends a zeroed one, so setting a name again overwrites it
 * in place.
 */
#include "engine/graphics/values/PropertyBlock.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/Texture.h"

namespace Engine {

ENGINE_REGISTER(PropertyBlock);

void PropertyBlock::Describe(Type<PropertyBlock>& type) {
    type.Method("SetFloat(name, value)", &PropertyBlock::SetFloat)
        .Method("SetVector(name, value)", &PropertyBlock::SetVector)
        .Method("SetColor(name, value)", &PropertyBlock::SetColor)
        .Method("SetTexture(name, texture)", &PropertyBlock::SetTexture)
        .Method("Clear()", &PropertyBlock::Clear);
}

void PropertyBlock::SetTexture(PropertyId id, Texture* texture) {
    Entry(id).texture = texture;
}

void PropertyBlock::Merge(const PropertyBlock& other) {
    // The whole property is replaced, so an entry without a texture in the other block also
    // removes the one here.
    for (const Property& property : other.m_properties) Entry(property.id) = property;
}

// The pointer leads into the vector, so it holds only until a property is added or the block is
// cleared.
const PropertyBlock::Property* PropertyBlock::Find(PropertyId id) const {
    const auto found = std::ranges::find(m_properties, id, &Property::id);
    return found == m_properties.end() ? nullptr : &*found;
}

void PropertyBlock::Forget(const Texture& texture) {
    // The entry itself stays, with its value and no texture.
    for (Property& property : m_properties)
        if (property.texture == &texture) property.texture = nullptr;
}

void PropertyBlock::Read(const ValueMap& document, DocumentReader& reader) {
    for (const auto& [name, given] : document) {
        const DocumentReader::Step step(reader, name);
        Property& property = Entry(name);
        if (given.AsList()) {
            reader.Read(property.value, given);
        } else if (given.AsText().starts_with('#')) {
            Color color;
            reader.Read(color, given);
            property.value = Vector4(color);
        } else if (given.IsText() || given.IsNone()) {
            reader.Read(property.texture, given);
        } else {
            // Only the first component is written; an entry that existed before keeps its other
            // three.
            reader.Read(property.value.x, given);
        }
    }
}

PropertyBlock::Property& PropertyBlock::Entry(PropertyId id) {
    const auto found = std::ranges::find(m_properties, id, &Property::id);
    return found == m_properties.end() ? m_properties.emplace_back(Property{id}) : *found;
}

} // namespace Engine
