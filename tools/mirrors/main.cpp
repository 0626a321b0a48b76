/*
 * Reads a serialized descriptor set and writes a header and a source for each schema that wants
 * mirrors. Every step reports failure by throwing, and main turns that into a message and exit
 * code 1; pairs saved before the failure stay on disk.
 */
#include "mirrors/MirrorWriter.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.pb.h>

#include <filesystem>
#include <fstream>

namespace {

void Save(const std::filesystem::path& path, const std::string& text) {
    // Flushing inside the condition brings out write errors while the stream's state can still be
    // tested.
    if (!(std::ofstream(path) << text << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

void Generate(const std::filesystem::path& descriptors, const std::filesystem::path& folder) {
    google::protobuf::FileDescriptorSet schemas;
    std::ifstream input(descriptors, std::ios::binary);
    if (!schemas.ParseFromIstream(&input)) throw std::runtime_error("cannot read " + descriptors.string());

    google::protobuf::DescriptorPool pool;
    for (const auto& schema : schemas.file()) {
        // Imports must already be in the pool, so the set has to list them first. Schemas without
        // mirrors are built too, as later ones may import them.
        const google::protobuf::FileDescriptor* file = pool.BuildFile(schema);
        if (!file) throw std::runtime_error(schema.name() + " is invalid or lacks its imports");
        if (!Mirrors::AreWanted(*file)) continue;
        Save(folder / (Mirrors::StemOf(*file) + ".h"), Mirrors::WriteHeader(*file));
        Save(folder / (Mirrors::StemOf(*file) + ".cpp"), Mirrors::WriteSource(*file));
    }
}

} // namespace

int main(int count, char** arguments) {
    try {
        if (count != 3) throw std::runtime_error("usage: vexa-mirrors DESCRIPTOR_SET FOLDER");
        Generate(arguments[1], arguments[2]);
        return 0;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
