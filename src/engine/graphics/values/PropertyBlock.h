#pragma once

#include "engine/base/Math.h"
#include "engine/graphics/values/PropertyId.h"

#include <span>

namespace Engine {

class DocumentReader;
class Texture;

/// Values for a shader's uniforms, by name. A colour is a vector, and a float is a vector's first component.
///
/// A uniform takes its value from the first of these that has it: the renderer's block, the material, the shader's
/// defaults, the global block.
class PropertyBlock {
public:
    struct Property {
        PropertyId id;
        Vector4 value{};
        Handle<Texture> texture;
    };

    void SetFloat(PropertyId id, float value) { Entry(id).value = {value, 0, 0, 0}; }
    void SetVector(PropertyId id, Vector4 value) { Entry(id).value = value; }
    void SetColor(PropertyId id, Color value) { Entry(id).value = Vector4(value); }
    void SetTexture(PropertyId id, Texture* texture);

    /// Takes over every property of `other`, and keeps the rest.
    void Merge(const PropertyBlock& other);
    void Clear() { m_properties.clear(); }

    const Property* Find(PropertyId id) const;
    std::span<const Property> All() const { return m_properties; }
    bool IsEmpty() const { return m_properties.empty(); }

    /// Lets go of `texture` wherever it is set.
    void Forget(const Texture& texture);

    /// From a map in content: a number is a float, a list a vector, a text that begins with "#" a colour, and any
    /// other text refers to a texture.
    void Read(const ValueMap& document, DocumentReader& reader);

    static void Describe(Type<PropertyBlock>& type);

private:
    Property& Entry(PropertyId id);

    // A handful at most, for which a walk beats any map.
    std::vector<Property> m_properties;
};

} // namespace Engine
