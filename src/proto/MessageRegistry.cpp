/*
 * Looks types up by name in the library's pool of generated descriptors and makes messages from
 * them. The pool also holds types that do not belong to the schemas, so each lookup by name checks
 * the type's file against the list in FileNames.
 */
#include "proto/MessageRegistry.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>

#include <algorithm>

namespace VEXA::Proto::MessageRegistry {
namespace {

constexpr std::string_view FileNames[] = {
#include "proto/schemas/FileNames.inc"
};

const pb::DescriptorPool& Pool() {
    return *pb::DescriptorPool::generated_pool();
}

template <class Descriptor>
bool IsOurs(const Descriptor* type) {
    return type && std::ranges::find(FileNames, type->file()->name()) != std::end(FileNames);
}

} // namespace

const pb::Descriptor* FindMessage(std::string_view fullName) {
    const pb::Descriptor* type = Pool().FindMessageTypeByName(std::string(fullName));
    // A map field is encoded as a list of hidden entry messages, which have descriptors too and
    // would otherwise be found by name.
    return IsOurs(type) && !type->options().map_entry() ? type : nullptr;
}

const pb::EnumDescriptor* FindEnum(std::string_view fullName) {
    const pb::EnumDescriptor* type = Pool().FindEnumTypeByName(std::string(fullName));
    return IsOurs(type) ? type : nullptr;
}

const pb::Message& Prototype(const pb::Descriptor& type) {
    // The type must come from the generated pool, as the factory has no prototype for others. The
    // factory keeps the prototype, whereas New in Create gives an object that the caller owns.
    return *pb::MessageFactory::generated_factory()->GetPrototype(&type);
}

std::unique_ptr<pb::Message> Create(const pb::Descriptor& type) {
    return std::unique_ptr<pb::Message>(Prototype(type).New());
}

const std::vector<const pb::FileDescriptor*>& Files() {
    // Built once, on the first call; other threads that arrive meanwhile wait for it.
    static const auto files = [] {
        std::vector<const pb::FileDescriptor*> built;
        for (const std::string_view name : FileNames) built.push_back(Pool().FindFileByName(std::string(name)));
        return built;
    }();
    return files;
}

} // namespace VEXA::Proto::MessageRegistry
