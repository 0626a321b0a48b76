#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// A hierarchy of scene objects to make copies of. The original is in no scene and none of its hooks ever run.
///
/// Its document is the root object: "name", "tag", "layer", "active", "components" (each a "$type" and fields)
/// and "children". A field refers to something in the same template as "#" (its own object) or "#name", where the
/// name is the "$id" of an object or component, or else the name of exactly one object.
class ObjectTemplate final : public Asset {
public:
    /// Throws for a template that was not loaded from content.
    SceneObject& Root() const { return *m_root; }

    SceneObject& Instantiate(Transform* parent = nullptr) const { return Root().Clone(parent); }

    /// What a reference to the template means for a field of `type`: the root, or a component of it.
    Object* PartOfType(const TypeInfo& type) const;

    static void Describe(Type<ObjectTemplate>& type);

private:
    class Builder;

    void ReadDocument(const Value& document, DocumentReader& reader) override;
    void OnDestroy() override { m_root.Reset(); }

    Owned<SceneObject> m_root;
};

} // namespace Engine
