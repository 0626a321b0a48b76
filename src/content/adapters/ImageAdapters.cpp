/*
 * Implements both image adapters through one template, PictureSlot, which reaches a component's
 * picture through a getter and a setter. Each adapter forwards Sanitize, Bind and Unbind to the
 * constant slot for its pair of types. The slots hold no state of their own; the path and the
 * resize flag come from the adapter passed in.
 */
#include "content/adapters/ImageAdapters.h"

#include "content/assets/AssetManager.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

namespace VEXA::Asset {
namespace {

using namespace Engine;

/// The place in a `Target` component that holds a `Picture`.
template <class Target, class Picture>
struct PictureSlot {
    void Clear(const AssetAdapterBase& adapter) const {
        if (auto* target = adapter.GetComponent<Target>()) (target->*set)(nullptr);
    }

    // Does nothing if the target already shows a picture, so one set elsewhere is not replaced.
    // The target is named as the retainer, and Release has to name the same one.
    void Fill(const AssetAdapterBase& adapter) const {
        auto* target = adapter.GetComponent<Target>();
        const auto assets = AssetManager::Instance();
        if (!target || (target->*get)() || adapter.m_refPath.empty() || !assets) return;
        (target->*set)(assets->template LoadAsset<Picture>(adapter.m_refPath, target));
        if (adapter.m_autoResize) target->SetNativeSize();
    }

    // Lets go of the retention but leaves the pointer in the target; only Clear empties the slot.
    void Release(const AssetAdapterBase& adapter) const {
        const auto* target = adapter.GetComponent<Target>();
        const auto assets = AssetManager::Instance();
        if (target && (target->*get)() && assets) assets->ReleaseAsset((target->*get)(), target);
    }

    // Member pointers, since the accessors are named differently in each target, such as GetSprite
    // and GetTexture.
    Picture* (Target::*get)() const;
    void (Target::*set)(Picture*);
};

constexpr PictureSlot<Image, Sprite> SpriteSlot{&Image::GetSprite, &Image::SetSprite};
constexpr PictureSlot<RawImage, Texture> TextureSlot{&RawImage::GetTexture, &RawImage::SetTexture};

} // namespace

ENGINE_REGISTER(AssetImageAdapter);
ENGINE_REGISTER(AssetRawImageAdapter);

void AssetImageAdapter::Describe(Type<AssetImageAdapter>& type) {
    type.Base<AssetAdapterBase>();
}

void AssetImageAdapter::Sanitize() {
    SpriteSlot.Clear(*this);
}

void AssetImageAdapter::Bind() {
    SpriteSlot.Fill(*this);
}

void AssetImageAdapter::Unbind() {
    SpriteSlot.Release(*this);
}

void AssetRawImageAdapter::Describe(Type<AssetRawImageAdapter>& type) {
    type.Base<AssetAdapterBase>();
}

void AssetRawImageAdapter::Sanitize() {
    TextureSlot.Clear(*this);
}

void AssetRawImageAdapter::Bind() {
    TextureSlot.Fill(*this);
}

void AssetRawImageAdapter::Unbind() {
    TextureSlot.Release(*this);
}

} // namespace VEXA::Asset
