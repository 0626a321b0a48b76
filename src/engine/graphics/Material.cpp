/*
 * Holds what has been written to a material and answers reads from that first, then from the
 * shader's defaults, with `Find` as the one path for both. The queue falls back to the shader in
 * the same way. Copies come in two kinds: `Copy` makes an uncounted one, while `CopyForRenderers`
 * adds a count that `Renderer` raises and lowers. Loading fills the plain written fields first,
 * and `ReadDocument` then turns them into the working properties and keywords.
 */
#include "engine/graphics/Material.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/Texture.h"

namespace Engine {

ENGINE_REGISTER(Material);

void Material::Describe(Type<Material>& type) {
    type.Base<Asset>()
        .Constructor("(shader)", [](Shader& shader) { return &Create<Material>(shader); })
        .Field("shader", &Material::m_shader)
        .PrivateField("queue", &Material::m_queue)
        .PrivateField("properties", &Material::m_writtenProperties)
        .PrivateField("keywords", &Material::m_writtenKeywords)
        .Property("renderQueue", &Material::Queue, &Material::SetQueue)
        .Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture)
        .Property("mainColor", &Material::MainColor, &Material::SetMainColor)
        .Method("Copy()", &Material::Copy)
        .Method("CopyPropertiesFrom(other)", &Material::CopyPropertiesFrom)
        .Method("HasProperty(name)", &Material::HasProperty)
        .Method("GetFloat(name)", &Material::GetFloat)
        .Method("GetColor(name)", &Material::GetColor)
        .Method("GetVector(name)", &Material::GetVector)
        .Method("GetTexture(name)", &Material::GetTexture)
        .Method("SetFloat(name, value)", &Material::SetFloat)
        .Method("SetColor(name, value)", &Material::SetColor)
        .Method("SetVector(name, value)", &Material::SetVector)
        .Method("SetTexture(name, texture)", &Material::SetTexture)
        .Method("IsKeywordEnabled(keyword)", &Material::IsKeywordEnabled)
        .Method("SetKeyword(keyword, enabled)", &Material::SetKeyword);
}

PropertyId Material::MainTextureId() {
    static const PropertyId id = "_MainTex";
    return id;
}

PropertyId Material::MainColorId() {
    static const PropertyId id = "_Color";
    return id;
}

Material::Material(Shader& shader) : m_shader(shader) {
    SetName(shader.Name());
}

// The renderer count and the owner are left out on purpose, so that copying a renderer's own copy
// gives a material that no renderer will destroy.
Material& Material::Copy() const {
    Material& copy = Create<Material>();
    copy.SetName(Name());
    copy.m_shader = m_shader;
    copy.m_queue = m_queue;
    copy.m_properties = m_properties;
    copy.m_keywords = m_keywords;
    return copy;
}

Material& Material::CopyForRenderers() const {
    Material& copy = Copy();
    // A count of zero, unlike no count, marks the copy as one that renderers manage. The first
    // renderer to hold it makes it 1, and it is destroyed when the count falls back to 0.
    copy.m_rendererCount = 0;
    return copy;
}

void Material::CopyPropertiesFrom(const Material& other) {
    // Without this, the `Clear` below would empty the very values that are to be copied.
    if (&other == this) return;
    m_properties.Clear();
    // The other shader's defaults are written out first, then the other's own values over them.
    // Otherwise a property that `other` never wrote would read here as this material's shader has
    // it, which may differ.
    if (other.m_shader) m_properties.Merge(other.m_shader->Defaults());
    m_properties.Merge(other.m_properties);
    m_keywords = other.m_keywords;
}

bool Material::DrawsAlike(const Material& other) const {
    if (&other == this) return true;
    // Cheap tests come first. A shader that takes nothing per draw joins only draws of the very
    // same material, which the line above has already let through.
    if (!m_shader || m_shader != other.m_shader || m_shader->PerDraw().empty() || Queue() != other.Queue())
        return false;
    // Only keywords that the shader declares are compared, so a stray one set on either material
    // does not keep them apart.
    for (const PropertyId keyword : m_shader->Keywords())
        if (IsKeywordEnabled(keyword) != other.IsKeywordEnabled(keyword)) return false;
    // Walks what one material has written and reads the same property from the other through
    // `Find`, defaults included. If one writes 1 and the other writes nothing but has a default of
    // 1, they still agree.
    const auto agrees = [perDraw = m_shader->PerDraw()](const Material& written, const Material& read) {
        return std::ranges::all_of(written.m_properties.All(), [&](const PropertyBlock::Property& property) {
            if (std::ranges::find(perDraw, property.id) != perDraw.end()) return true;
            const PropertyBlock::Property* found = read.Find(property.id);
            return found && found->value == property.value && found->texture == property.texture;
        });
    };
    // Both directions are needed, since each walk misses a property that only the other material
    // has written.
    return agrees(*this, other) && agrees(other, *this);
}

int Material::Queue() const {
    // Zero counts as a queue that has been set; only a negative number falls through to the
    // shader.
    if (m_queue >= 0) return m_queue;
    return m_shader ? m_shader->Queue() : RenderQueue::Opaque;
}

const PropertyBlock::Property* Material::Find(PropertyId id) const {
    if (const auto* written = m_properties.Find(id)) return written;
    return m_shader ? m_shader->Defaults().Find(id) : nullptr;
}

Vector4 Material::GetVector(PropertyId id) const {
    const auto* property = Find(id);
    return property ? property->value : Vector4(0);
}

Texture* Material::GetTexture(PropertyId id) const {
    const auto* property = Find(id);
    return property ? property->texture.Get() : nullptr;
}

void Material::ReadDocument(const Value& document, DocumentReader& reader) {
    Asset::ReadDocument(document, reader);
    // The base call has filled the written fields. They are moved out here, as the working set is
    // what every later read uses.
    m_keywords.enabled = std::move(m_writtenKeywords);
    const DocumentReader::Step step(reader, "properties");
    m_properties.Read(std::exchange(m_writtenProperties, {}), reader);
}

} // namespace Engine
