#include "content/update/PatchVersionInfoExtension.h"

#include "content/assets/AssetManager.h"
#include "engine/base/io/Files.h"
#include "engine/base/types/Type.h"
#include "net/http/Uri.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/config.pb.h"

namespace VEXA::Patch {
namespace {

using namespace Engine;
using namespace std::string_view_literals;
using Proto::PatchVersionInfoEntry;

std::string FileNameOf(const PatchVersionInfoEntry& entry) {
    if (entry.urls().empty()) throw Error("patch {} has no URL", entry.version());
    const std::string name = Network::Uri::Parse(entry.urls(0)).LastSegment();
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\\0"sv) != std::string::npos)
        throw Error("the URL of patch {} does not end in a plain file name", entry.version());
    return name;
}

PatchVersionInfoEntry& Given(const std::shared_ptr<PatchVersionInfoEntry>& entry) {
    return entry ? *entry : throw Error("the entry is missing");
}

} // namespace

ENGINE_REGISTER(PatchVersionInfoExtension);

void PatchVersionInfoExtension::Describe(Type<PatchVersionInfoExtension>& type) {
    using Entry = std::shared_ptr<PatchVersionInfoEntry>;
    type.Static("Reset(entry)", [](const Entry& entry) { Reset(Given(entry)); })
        .Static("GetLocalPath(entry)", [](const Entry& entry) { return GetLocalPath(Given(entry)); });
}

void PatchVersionInfoExtension::Reset(PatchVersionInfoEntry& entry) {
    entry.mutable_localinfo()->set_downloadedbytes(0);
    entry.mutable_localinfo()->set_available(false);
}

std::string PatchVersionInfoExtension::GetLocalPath(PatchVersionInfoEntry& entry) {
    Proto::PatchLocalInfo& local = *entry.mutable_localinfo();
    if (local.localpath().empty())
        local.set_localpath(Files::Join(Asset::AssetManager::Instance()->PatchCachePath(), FileNameOf(entry)));
    return local.localpath();
}

} // namespace VEXA::Patch
