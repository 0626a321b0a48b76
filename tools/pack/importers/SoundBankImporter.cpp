#include "engine/audio/Samples.h"
#include "engine/audio/SoundBankFile.h"
#include "engine/base/Error.h"
#include "engine/base/io/Documents.h"
#include "engine/base/io/Files.h"
#include "pack/Importer.h"

namespace Pack {
namespace {

using namespace Engine;

/// A list of events, with the sound files that it names relative to its own folder, becomes one asset of raw bytes.
/// The sounds may lie in any tree, so that a later tree can change the bank and keep the sounds, or the reverse.
std::vector<AssetRecord> ImportBank(const SourceFile& file) {
    const auto readSound = [&](const std::string& name) {
        if (!Files::StaysInside(name)) throw Error("the sound '{}' lies outside the bank's folder", name);
        Bytes bytes = file.ReadInArea(file.Locate(name));
        try {
            Samples::Decode(bytes);
        } catch (const Error& error) {
            throw Error("{}: {}", name, error.what());
        }
        return bytes;
    };
    return {{file.name, "Engine.TextAsset", {}, SoundBankFile::Encode(Documents::FromJson(file.Read()), readSound)}};
}

std::vector<AssetRecord> LeaveToBanks(const SourceFile&) {
    return {};
}

const ImporterFor s_banks({"bank.json"}, ImportBank);
const ImporterFor s_sounds({"wav", "ogg"}, LeaveToBanks);

} // namespace
} // namespace Pack
