/*
 * Puts clones, loaded templates and pooled objects under a parent, and empties a parent again. The
 * adding methods end in Named, the pooled ones by way of Placed, and both let a null object
 * through, so a failed load reaches the caller as null. ClearChildren is the counterpart: it asks
 * the pool about each child and either returns or destroys it.
 */
#include "content/assets/AssetManager.h"
#include "core/pools/SceneObjectPool.h"
#include "core/util/Extensions.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/base/types/Type.h"

namespace VEXA::Utility {
namespace {

using namespace Engine;
using VEXA::Asset::AssetManager;
using VEXA::Asset::RetainerReference;

SceneObject* Named(SceneObject* object, std::string_view name) {
    if (object && !name.empty()) object->SetName(std::string(name));
    return object;
}

// The pool's Get is given no parent, so the object is attached here; `false` keeps its local pose
// instead of its place in the world.
SceneObject* Placed(SceneObject* object, SceneObject& parent, std::string_view name) {
    if (object) object->GetTransform().SetParent(&parent.GetTransform(), false);
    return Named(object, name);
}

} // namespace

void Extensions::DescribeChildren(Type<Extensions>& type) {
    using Name = std::string_view;
    // Some signatures appear twice on purpose: they differ in the type of the template argument,
    // and an ObjectTemplate is passed on as its root object.
    type.Static(
            "AddChild(parent, templatePath, retainer, name = '')",
            [](SceneObject& to, Name path, RetainerReference by, Name name) { return AddChild(to, path, by, name); })
        .Static("AddChild(parent, template, name = '')",
                [](SceneObject& to, SceneObject& from, Name name) { return &AddChild(to, from, name); })
        .Static("AddChild(parent, template, name = '')",
                [](SceneObject& to, ObjectTemplate& from, Name name) { return &AddChild(to, from.Root(), name); })
        .Static("AddPoolChild(parent, templatePath, name = '')",
                [](SceneObject& to, Name path, Name name) { return AddPoolChild(to, path, name); })
        .Static("AddPoolChild(parent, template, name = '')",
                [](SceneObject& to, SceneObject& from, Name name) { return AddPoolChild(to, from, name); })
        .Static("AddPoolChild(parent, template, name = '')",
                [](SceneObject& to, ObjectTemplate& from, Name name) { return AddPoolChild(to, from.Root(), name); })
        .Static("ClearChildren(object, immediate = false)", &Extensions::ClearChildren);
}

// Clone returns a reference, so Named has an object to return here and its result can be
// dereferenced.
SceneObject& Extensions::AddChild(SceneObject& parent, const SceneObject& original, std::string_view name) {
    return *Named(&original.Clone(&parent.GetTransform()), name);
}

SceneObject* Extensions::AddChild(SceneObject& parent, std::string_view templatePath, const RetainerReference& retainer,
                                  std::string_view name) {
    const auto assets = AssetManager::Instance();
    // Without an asset manager the result is the same null as for a failed load.
    if (!assets) return nullptr;
    return Named(assets->InstantiateTemplate(templatePath, retainer, {}, {}, {}, &parent.GetTransform()), name);
}

SceneObject* Extensions::AddPoolChild(SceneObject& parent, std::string_view templatePath, std::string_view name) {
    return Placed(SceneObjectPool::Instance()->Get(templatePath), parent, name);
}

SceneObject* Extensions::AddPoolChild(SceneObject& parent, const SceneObject& original, std::string_view name) {
    return Placed(SceneObjectPool::Instance()->Get(original), parent, name);
}

void Extensions::ClearChildren(SceneObject& object, bool immediate) {
    const std::vector<Transform*>& children = object.GetTransform().Children();
    // Walks a copy, last child first, because releasing and detaching change the parent's own
    // list. The copy holds handles, so a child that disappears during the loop tests false and is
    // skipped.
    for (const auto child : std::vector<Handle<Transform>>(children.rbegin(), children.rend())) {
        if (!child) continue;
        SceneObject& childObject = child->GetSceneObject();
        // Unlike AddPoolChild, this works without a pool; every child is then destroyed. A pooled
        // child is released whatever `immediate` says.
        if (const auto pool = SceneObjectPool::Instance(); pool && pool->IsFromPool(&childObject)) {
            pool->Release(&childObject);
            continue;
        }
        // Detaching first means the parent has lost the child at once, even when its destruction
        // waits for the end of the frame.
        child->SetParent(nullptr, false);
        if (immediate) childObject.DestroyNow();
        else childObject.DestroyAtEndOfFrame();
    }
}

} // namespace VEXA::Utility
