#pragma once

#include "engine/base/io/Bytes.h"
#include "engine/base/types/Convert.h"

namespace Engine {

/// One asset as it is stored.
struct AssetRecord {
    std::string name;
    std::string type; ///< the full name of its class
    Value document;   ///< its fields, as a map
    Bytes data;       ///< pixels, samples, text: whatever is no field
};

/// The content of a bundle, and its form on disk. Any thread may read or write one.
///
///     "VXBN"  version  length  CRC-32  LZ4 data of `length` bytes
///
/// The plain data is the bundle's name, a count, and for each asset its name, class, document (CBOR) and data.
/// Numbers are 32 bits little-endian, and every string follows its length. Bytes after the end are ignored.
struct BundleFile {
    /// The reference path under which other bundles refer to these assets.
    std::string name;
    std::vector<AssetRecord> assets;

    Bytes Encode() const;

    /// Throws an `Error` for anything that is not a whole, undamaged bundle.
    static BundleFile Decode(ByteView bytes);

    /// The same; the message names the file.
    static BundleFile Read(const std::string& path, std::uint64_t offset = 0);
};

} // namespace Engine
