#pragma once

#include "engine/assets/Asset.h"

namespace Engine {

/// A file as it is: a script, a text or raw bytes.
class TextAsset final : public Asset {
public:
    const Bytes& GetBytes() const { return m_bytes; }

    static void Describe(Type<TextAsset>& type);

private:
    void OnLoad(Bytes data) override { m_bytes = std::move(data); }

    Bytes m_bytes;
};

} // namespace Engine
