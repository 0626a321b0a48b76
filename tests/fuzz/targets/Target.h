#pragma once

#include "engine/base/Error.h"
#include "engine/base/io/Bytes.h"
#include "support/common/ClientRig.h"

namespace Fuzz {

/// One way in which bytes from outside reach the client.
struct Target {
    std::string_view name;

    /// Hands any bytes to the reader, and uses what it makes of them. False when they were refused. A crash, a hang
    /// and whatever is thrown are faults.
    bool (*read)(Test::ClientRig& client, Engine::ByteView bytes);

    /// Sound inputs to start from; `read` accepts each.
    std::vector<Engine::Bytes> (*seeds)();

    /// A variation that keeps the input's structure, for a format in which changing bytes gets nowhere; or none.
    Engine::Bytes (*vary)(Engine::ByteView bytes, unsigned seed) = nullptr;
};

extern const Target BundleTarget, TemplateTarget, ManifestTarget, TableTarget, LocaleTarget, SoundBankTarget,
    PatchTarget, RichTextTarget, PushTarget, RestTarget;

inline constexpr const Target* Targets[] = {&BundleTarget, &TemplateTarget,  &ManifestTarget, &TableTarget,
                                            &LocaleTarget, &SoundBankTarget, &PatchTarget,    &RichTextTarget,
                                            &PushTarget,   &RestTarget};

/// Starts the client that every target needs: on the sample's content, drawing and mixing into memory.
void Boot(Test::ClientRig& client);

/// False when `work` refuses its input in the proper way.
template <class Work>
bool Accepts(Work&& work) {
    try {
        work();
        return true;
    } catch (const Engine::Error&) {
        return false;
    }
}

/// For a promise of a reader that no sanitizer watches over.
inline void Require(bool holds, const char* promise) {
    if (!holds) throw std::logic_error(promise);
}

} // namespace Fuzz
