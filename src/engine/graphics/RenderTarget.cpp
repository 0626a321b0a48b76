/*
 * Makes textures that can be drawn into, and lends temporary ones from a pool. `Borrow` reuses an
 * idle target of the same size and format or creates one, and `GiveBack` only notes the frame in
 * which it became idle. The pool owns its targets throughout, and destroys those left idle at the
 * end of a frame or on `Trim`.
 */
#include "engine/graphics/RenderTarget.h"

#include "engine/base/Service.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"

namespace Engine {
namespace {

// A target given back in frame 100 goes at the end of frame 115, unless it is borrowed again
// before then.
constexpr int FramesKeptIdle = 15;

int FitSide(int side) {
    return Clamp(side, 1, Bitmap::LongestSide);
}

TargetFormat Concrete(TargetFormat format) {
    return format == TargetFormat::Default ? TargetFormat::Rgba8 : format;
}

class TargetPool final : public Service {
public:
    RenderTarget& Borrow(const TargetDescription& wanted) {
        for (Entry& entry : m_entries) {
            if (!entry.idleSince || !entry.target || !Suits(*entry.target, wanted)) continue;
            entry.idleSince.reset();
            // `Suits` ignores the filter, and an earlier borrower may have changed either setting,
            // so both are set anew.
            entry.target->filter = wanted.filter;
            entry.target->wrap = TextureWrap::Clamp;
            return *entry.target;
        }
        // A new entry has no `idleSince`, which marks it as lent.
        return *m_entries.emplace_back(Entry{Owned(Create<RenderTarget>(wanted))}).target;
    }

    void GiveBack(const RenderTarget& target) {
        for (Entry& entry : m_entries)
            if (entry.target == &target && !entry.idleSince) entry.idleSince = Time::FrameCount();
    }

    void Run(FramePhase phase) override {
        if (phase == FramePhase::EndOfFrame) DropIdleSince(Time::FrameCount() - FramesKeptIdle);
    }

    // Every idle target goes at once, even one given back in this frame. Lent ones stay.
    void Trim() override { DropIdleSince(Time::FrameCount()); }

private:
    struct Entry {
        Owned<RenderTarget> target;
        std::optional<int> idleSince;
    };

    static bool Suits(const RenderTarget& target, const TargetDescription& wanted) {
        // The wish is fitted just as the constructor does it. A width of 0 makes a target 1 wide,
        // which a plain comparison with 0 would never find again.
        return target.Width() == FitSide(wanted.width) && target.Height() == FitSide(wanted.height) &&
               target.Format() == Concrete(wanted.format);
    }

    void DropIdleSince(int frame) {
        std::erase_if(m_entries,
                      [frame](const Entry& e) { return !e.target || (e.idleSince && *e.idleSince <= frame); });
    }

    std::vector<Entry> m_entries;
};

} // namespace

ENGINE_REGISTER_ENUM(TargetFormat, Rgba8, Rgb565, PackedFloat, Depth, Default);
ENGINE_REGISTER(RenderTarget);

void RenderTarget::Describe(Type<RenderTarget>& type) {
    type.Base<Texture>().Property("format", &RenderTarget::Format).Method("GiveBack()", &RenderTarget::GiveBack);
}

RenderTarget::RenderTarget(const TargetDescription& description)
    : Texture(FitSide(description.width), FitSide(description.height), Concrete(description.format)) {
    filter = description.filter;
}

RenderTarget& RenderTarget::Borrow(const TargetDescription& description) {
    return Services::Use<TargetPool>().Borrow(description);
}

void RenderTarget::GiveBack() {
    if (auto* pool = Services::Find<TargetPool>()) pool->GiveBack(*this);
}

} // namespace Engine
