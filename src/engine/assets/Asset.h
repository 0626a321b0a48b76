#pragma once

#include "engine/base/Object.h"
#include "engine/base/io/Bytes.h"

namespace Engine {

class DocumentReader;
class Value;

/// Content that many objects share. One that was loaded belongs to its bundle; one made at run time with
/// `Create` belongs to its maker. A class that adds only described fields is a data asset.
class Asset : public Object {
public:
    const std::string& Name() const final { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    static void Describe(Type<Asset>& type);

protected:
    /// Reads the described fields.
    virtual void ReadDocument(const Value& document, DocumentReader& reader);

    /// Takes the bytes that were packed beside the fields, once those are read. Other assets of the bundle may
    /// not be loaded yet. The packer loads every asset to check it, so this must work without a screen.
    /// Throws for bytes that it cannot use.
    virtual void OnLoad(Bytes /*data*/) {}

    /// The place to let go of what the asset holds.
    virtual void OnDestroy() {}

private:
    friend class Bundle;

    void TearDown() final { OnDestroy(); }

    std::string m_name;
};

} // namespace Engine
