#pragma once

#include "content/adapters/AssetAdapterBase.h"

namespace VEXA::Asset {

/// Gives an image its sprite.
class AssetImageAdapter final : public AssetAdapterBase {
public:
    void Sanitize() override;
    void Bind() override;
    void Unbind() override;

    static void Describe(Engine::Type<AssetImageAdapter>& type);
};

/// Gives a raw image its texture.
class AssetRawImageAdapter final : public AssetAdapterBase {
public:
    void Sanitize() override;
    void Bind() override;
    void Unbind() override;

    static void Describe(Engine::Type<AssetRawImageAdapter>& type);
};

} // namespace VEXA::Asset
