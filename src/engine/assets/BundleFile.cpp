/*
 * Turns a bundle into its bytes on disk and back. `Encode` lays out the plain data, compresses it
 * and puts the header in front. `Decode` goes the other way: it checks the header and the
 * checksum, decompresses, and takes the fields in the order in which `Encode` appended them, so
 * the two must change together.
 */
#include "engine/assets/BundleFile.h"

#include "engine/base/Error.h"
#include "engine/base/io/Documents.h"
#include "engine/base/io/Files.h"
#include "engine/base/io/Lz4.h"

namespace Engine {
namespace {

constexpr ByteView Magic = "VXBN";
constexpr std::uint32_t Version = 1;
constexpr std::size_t LargestBundle = std::size_t{512} << 20;

// The cast loses nothing for the asset count: each asset appends four lengths, so the size limit
// in `Encode` is passed long before 32 bits run out.
void AppendCount(Bytes& out, std::size_t count) {
    AppendLittleEndian(out, static_cast<std::uint32_t>(count));
}

} // namespace

Bytes BundleFile::Encode() const {
    Bytes plain;
    AppendCounted(plain, name);
    AppendCount(plain, assets.size());
    for (const AssetRecord& asset : assets) {
        AppendCounted(plain, asset.name);
        AppendCounted(plain, asset.type);
        AppendCounted(plain, Documents::ToCbor(asset.document));
        AppendCounted(plain, asset.data);
    }
    // `Decode` gives `Lz4::Decompress` the same limit, so a larger bundle could be written but not
    // read back.
    if (plain.size() > LargestBundle) throw Error("the bundle is larger than {} MiB", LargestBundle >> 20);

    const Bytes packed = Lz4::Compress(plain);
    Bytes file(Magic);
    AppendLittleEndian(file, Version);
    AppendCount(file, packed.size());
    AppendLittleEndian(file, Crc32(packed));
    return file + packed;
}

BundleFile BundleFile::Decode(ByteView bytes) {
    if (!bytes.starts_with(Magic)) throw Error("this is no bundle");
    ByteReader header(bytes.substr(Magic.size()));
    if (const auto version = header.TakeLittleEndian<std::uint32_t>(); version != Version)
        throw Error("the bundle has format {}, and this client reads {}", version, Version);
    const auto length = header.TakeLittleEndian<std::uint32_t>();
    const auto checksum = header.TakeLittleEndian<std::uint32_t>();
    const ByteView packed = header.Take(length);
    // The sum is over the packed bytes, so damage is found before anything is decompressed.
    if (Crc32(packed) != checksum) throw Error("the bundle is damaged: its checksum does not match");

    const Bytes plain = Lz4::Decompress(packed, LargestBundle);
    ByteReader reader(plain);
    BundleFile file;
    file.name = reader.TakeCounted();
    for (auto count = reader.TakeLittleEndian<std::uint32_t>(); count > 0; --count) {
        AssetRecord& asset = file.assets.emplace_back();
        asset.name = reader.TakeCounted();
        asset.type = reader.TakeCounted();
        asset.document = Documents::FromCbor(reader.TakeCounted());
        asset.data = reader.TakeCounted();
    }
    return file;
}

BundleFile BundleFile::Read(const std::string& path, std::uint64_t offset) {
    // Stands outside the `try`: only errors from `Decode` get the path put in front.
    const Bytes bytes = Files::Read(path, offset);
    try {
        return Decode(bytes);
    } catch (const Error& error) {
        throw Error("cannot load '{}': {}", path, error.what());
    }
}

} // namespace Engine
