#pragma once

#include "engine/graphics/Shader.h"

namespace Engine {

/// A shader with values for its properties and a choice of its keywords.
///
///     Owned<Material> own(shared.Copy());
class Material final : public Asset {
public:
    /// "_MainTex" and "_Color".
    static PropertyId MainTextureId();
    static PropertyId MainColorId();

    Material() = default;
    explicit Material(Shader& shader);

    /// A new material of the same name that belongs to the caller.
    Material& Copy() const;

    /// A copy that belongs to the renderers that it is given to, and goes with the last of them.
    Material& CopyForRenderers() const;

    /// Takes the values and the keywords of `other`, and keeps its own shader and queue.
    void CopyPropertiesFrom(const Material& other);

    /// Without a shader nothing is drawn.
    Shader* GetShader() const { return m_shader.Get(); }
    void SetShader(Shader* shader) { m_shader = shader; }

    /// The shader's, unless one has been set; a negative one goes back to that.
    int Queue() const;
    void SetQueue(int queue) { m_queue = queue; }

    /// True for what the shader declares, and for whatever has been written, declared or not.
    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }
    const PropertyBlock::Property* Find(PropertyId id) const;

    // Zero or none for a property that it does not have.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const { return Color(GetVector(id)); }
    Vector4 GetVector(PropertyId id) const;
    Texture* GetTexture(PropertyId id) const;

    void SetFloat(PropertyId id, float value) { m_properties.SetFloat(id, value); }
    void SetColor(PropertyId id, Color value) { m_properties.SetColor(id, value); }
    void SetVector(PropertyId id, Vector4 value) { m_properties.SetVector(id, value); }
    void SetTexture(PropertyId id, Texture* texture) { m_properties.SetTexture(id, texture); }

    Texture* MainTexture() const { return GetTexture(MainTextureId()); }
    void SetMainTexture(Texture* texture) { SetTexture(MainTextureId(), texture); }
    Color MainColor() const { return GetColor(MainColorId()); }
    void SetMainColor(Color color) { SetColor(MainColorId(), color); }

    bool IsKeywordEnabled(PropertyId keyword) const { return m_keywords.Contains(keyword); }
    void SetKeyword(PropertyId keyword, bool enabled) { m_keywords.Set(keyword, enabled); }
    const KeywordSet& Keywords() const { return m_keywords; }

    /// True when draws with either can be joined: one shader that takes values per draw, one queue, the same keywords
    /// and the same values, but for those that the shader takes per draw.
    bool DrawsAlike(const Material& other) const;

    static void Describe(Type<Material>& type);

private:
    friend class Renderer;

    void ReadDocument(const Value& document, DocumentReader& reader) override;

    Handle<Shader> m_shader;
    int m_queue = -1;
    PropertyBlock m_properties;
    KeywordSet m_keywords;
    ValueMap m_writtenProperties;
    std::vector<PropertyId> m_writtenKeywords;

    /// Set for a copy that belongs to renderers: how many of them hold it.
    std::optional<int> m_rendererCount;
    InstanceId m_ownedBy = 0;
};

} // namespace Engine
