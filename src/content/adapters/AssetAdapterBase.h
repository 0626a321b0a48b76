#pragma once

#include "engine/scene/Component.h"

namespace VEXA::Asset {

/// Gives another component of its object an asset by reference path, so that the template does not depend on that
/// asset's bundle. It loads once, on its first frame, and only when the other component has no asset yet.
class AssetAdapterBase : public Engine::Component {
public:
    /// Takes the asset away from the other component.
    virtual void Sanitize() = 0;
    virtual void Bind() = 0;

    /// The other component stops retaining the asset, and goes on showing it until a collection.
    virtual void Unbind() = 0;

    static void Describe(Engine::Type<AssetAdapterBase>& type);

    std::string m_refPath;

    /// Gives the other component the natural size of what was loaded.
    bool m_autoResize = false;

private:
    void OnFirstFrame() override { Bind(); }
    void OnDestroy() override { Unbind(); }
};

} // namespace VEXA::Asset
