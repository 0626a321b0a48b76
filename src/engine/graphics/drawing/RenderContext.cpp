/*
 * Turns recorded commands and lists of visible draws into work for the painter, against whichever
 * targets are current. Execute hands a buffer's commands by type to the Run overloads, while Draw
 * walks a selected list and joins neighbouring calls where it can. Target references are resolved
 * when a command runs, so a temporary must be requested before it is bound, copied or sampled. A
 * target must be bound before drawing, since draws without one are dropped. EndFrame gives back
 * the temporaries that are still held and leaves no target current.
 */
#include "engine/graphics/drawing/RenderContext.h"

#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/drawing/Graphics.h"
#include "engine/graphics/gl/GlFramebuffers.h"
#include "engine/graphics/gl/GlPainter.h"
#include "engine/graphics/gl/GlTexture.h"

namespace Engine {
namespace {

using Calls = std::span<const DrawCall* const>;

/// Beyond this, moving the vertices costs more than the draw call that it saves.
constexpr std::size_t MostVerticesToBatch = 300;

// A clipped call joins nothing: its clip becomes a scissor rectangle, which holds for a whole call
// to the device.
bool SharesState(const DrawCall& a, const DrawCall& b) {
    // The materials last: telling two of them alike walks their properties.
    return a.mainTexture == b.mainTexture && a.properties == b.properties && !a.clip && !b.clip &&
           (a.material == b.material || a.material->DrawsAlike(*b.material));
}

// Batching reads the vertices on the processor, so the mesh must be readable as well as small.
bool IsSmall(const DrawCall& call) {
    return call.mesh->IsReadable() && call.mesh->Vertices().size() <= MostVerticesToBatch;
}

/// The first call and those after it that are `alike` it.
template <class Alike>
Calls LeadingRun(Calls calls, Alike alike) {
    // Needs at least one call, which is taken untested. The others are compared with the first,
    // not with their neighbour, because a joined draw takes its set-up from the first.
    std::size_t length = 1;
    while (length < calls.size() && SharesState(*calls[0], *calls[length]) && alike(*calls[0], *calls[length]))
        ++length;
    return calls.first(length);
}

Calls LeadingBatch(Calls calls) {
    return LeadingRun(calls, [](const DrawCall& a, const DrawCall& b) { return IsSmall(a) && IsSmall(b); });
}

Calls LeadingCopies(Calls calls) {
    return LeadingRun(
        calls, [](const DrawCall& a, const DrawCall& b) { return a.mesh == b.mesh && a.triangles == b.triangles; });
}

// The order of the tags wins over that of the shader: with tags {A, B} and passes tagged B, A, the
// result is {1, 0}.
void FindPasses(const Shader& shader, std::span<const PropertyId> tags, std::vector<std::size_t>& passes) {
    passes.clear();
    for (const PropertyId tag : tags)
        for (std::size_t pass = 0; pass < shader.Passes().size(); ++pass)
            if (shader.Passes()[pass].tag == tag) passes.push_back(pass);
}

/// Draws as many of the leading calls as one call to the device can, and returns how many.
std::size_t DrawJoined(GlPainter& painter, Calls calls, std::size_t pass, const DrawSettings& settings) {
    // A run of one is no gain, so it falls through to the next way. Three copies of a mesh with
    // 500 vertices give a batch of 1 but 3 copies, and so are drawn with one instanced call.
    if (const Calls batch = settings.dynamicBatching ? LeadingBatch(calls) : Calls(); batch.size() > 1) {
        painter.DrawBatch(batch, pass);
        return batch.size();
    }
    if (const Calls copies = settings.instancing ? LeadingCopies(calls) : Calls(); copies.size() > 1) {
        painter.DrawCopies(copies, pass);
        return copies.size();
    }
    painter.Draw(*calls.front(), pass);
    return 1;
}

} // namespace

// The painter reads the target's size from the framebuffers, so they are made before it and, as
// members in this order, outlive it.
RenderContext::RenderContext()
    : m_framebuffers(std::make_unique<GlFramebuffers>()), m_painter(std::make_unique<GlPainter>(*m_framebuffers)) {}

// Defined here, where the types behind the two unique pointers are complete; the header only
// declares them.
RenderContext::~RenderContext() = default;

void RenderContext::Execute(const CommandBuffer& buffer) {
    for (const CommandBuffer::Command& command : buffer.m_commands)
        std::visit([this](const auto& one) { Run(one); }, command);
}

bool RenderContext::Cull(const Camera& camera, DrawList& visible) {
    // On failure the list is left untouched, so it may still hold what an earlier camera saw.
    if (!camera.IsAlive() || !camera.HasUsableView()) return false;
    visible.Gather(camera);
    return true;
}

void RenderContext::SetCamera(const Camera& camera) {
    m_painter->SetWorldToClip(camera.Projection() * camera.WorldToView());
}

void RenderContext::Draw(DrawList& visible, const DrawSettings& settings, const DrawFilter& filter, DrawOrder order) {
    if (!m_framebuffers->HasTarget()) return;
    // The painter skips the set-up for a material it has just used, but the camera, target or
    // global properties may have changed since then.
    m_painter->ForgetMaterial();
    for (Calls calls = visible.Select(filter, order); !calls.empty();) {
        FindPasses(*calls.front()->material->GetShader(), settings.passTags, m_passes);
        // A call whose shader has none of the tags leaves m_passes empty; it then draws nothing
        // and is stepped over below.
        if (m_passes.size() == 1) {
            calls = calls.subspan(DrawJoined(*m_painter, calls, m_passes.front(), settings));
            continue;
        }
        // All passes of one call come before the next call, which joining would undo.
        for (const std::size_t pass : m_passes) m_painter->Draw(*calls.front(), pass);
        calls = calls.subspan(1);
    }
}

void RenderContext::Submit() {
    // Returns without waiting for the device to finish.
    glFlush();
}

RenderTarget& RenderContext::ScreenTarget() {
    // A window larger than a bitmap can be gets a smaller target, which CopyScreenToWindow then
    // stretches. A change of size replaces the target and loses its picture.
    const int width = std::min(Screen::Width(), Bitmap::LongestSide);
    const int height = std::min(Screen::Height(), Bitmap::LongestSide);
    if (!m_screen || m_screen->Width() != width || m_screen->Height() != height) {
        m_screen = Owned(Create<RenderTarget>(TargetDescription{width, height}));
        m_screen->OnDevice().Clear();
    }
    return *m_screen;
}

void RenderContext::EndFrame() {
    while (!m_temporaries.empty()) Run(CommandBuffer::Release{m_temporaries.back().id});
    // Unbinding comes first: it may still discard contents through the current framebuffer, which
    // dropping could delete.
    m_framebuffers->Unbind();
    m_framebuffers->DropUnusable();
}

void RenderContext::CopyScreenToWindow() {
    RenderTarget& screen = ScreenTarget();
    m_framebuffers->BindWindow(Screen::Width(), Screen::Height());
    m_painter->DrawCopy(screen);
    m_framebuffers->Unbind();
}

// Gives null for a temporary that was not requested or is already released.
Texture* RenderContext::Resolve(const TargetRef& reference) {
    if (reference.m_isScreen) return &ScreenTarget();
    if (!reference.m_temporary) return reference.m_texture.Get();
    const auto found = std::ranges::find(m_temporaries, reference.m_temporary, &Temporary::id);
    return found == m_temporaries.end() ? nullptr : found->target.Get();
}

// Null also for a texture that is no render target. As the colour target, that leaves nothing
// current, and later draws are skipped.
RenderTarget* RenderContext::ResolveTarget(const TargetRef& reference) {
    return dynamic_cast<RenderTarget*>(Resolve(reference));
}

void RenderContext::Run(const CommandBuffer::Request& command) {
    // Keeps at most one temporary for an id, so finding the first match is enough everywhere.
    Run(CommandBuffer::Release{command.id});
    m_temporaries.push_back({command.id, RenderTarget::Borrow(command.description)});
}

void RenderContext::Run(const CommandBuffer::Release& command) {
    const auto found = std::ranges::find(m_temporaries, command.id, &Temporary::id);
    // Releasing an unknown id does nothing, which Request relies on.
    if (found == m_temporaries.end()) return;
    // The target may have been destroyed meanwhile; its entry must go all the same, or EndFrame
    // would never finish.
    if (RenderTarget* target = found->target.Get()) {
        // Its next borrower may draw into it while a shader still samples the global.
        Graphics::GlobalProperties().Forget(*target);
        target->GiveBack();
    }
    m_temporaries.erase(found);
}

void RenderContext::Run(const TargetBinding& command) {
    m_framebuffers->Bind(
        {ResolveTarget(command.color), ResolveTarget(command.secondColor), ResolveTarget(command.depth)},
        command.load == LoadAction::Load, command.store == StoreAction::Store);
}

void RenderContext::Run(const CommandBuffer::Wipe& command) {
    m_framebuffers->Clear(command.color, command.depth);
}

void RenderContext::Run(const CommandBuffer::Transfer& command) {
    Texture* source = Resolve(command.source);
    // Copying a target onto itself, or from nothing, only binds the destination and keeps its
    // contents. A real copy covers every pixel, so the old contents need not be loaded.
    const bool copies = source && source != Resolve(command.destination);
    Run(TargetBinding{.color = command.destination, .load = copies ? LoadAction::DontCare : LoadAction::Load});
    if (copies && m_framebuffers->HasTarget()) m_painter->DrawCopy(*source);
}

void RenderContext::Run(const CommandBuffer::GlobalTexture& command) {
    Graphics::GlobalProperties().SetTexture(command.id, Resolve(command.texture));
}

void RenderContext::Run(const CommandBuffer::Draw& command) {
    const Shader* shader = command.material ? command.material->GetShader() : nullptr;
    if (!shader || !command.mesh || !m_framebuffers->HasTarget()) return;

    // The call points into the command, so it must not outlive this method.
    const DrawCall call{.mesh = command.mesh.Get(),
                        .triangles = command.mesh->SubMesh(command.subMesh),
                        .material = command.material.Get(),
                        .localToWorld = &command.localToWorld};
    m_painter->ForgetMaterial();
    for (std::size_t pass = 0; pass < shader->Passes().size(); ++pass)
        if (command.pass < 0 || std::cmp_equal(command.pass, pass)) m_painter->Draw(call, pass);
}

} // namespace Engine
