/*
 * Keeps one framebuffer for each set of targets and makes the wanted one current. Bind looks the
 * set up or creates it, and the size it then records is what tells others that there is a target.
 * A binding that is not to be stored is discarded on leaving, so every change of target goes
 * through Unbind first.
 */
#include "engine/graphics/gl/GlFramebuffers.h"

#include "engine/base/Log.h"
#include "engine/graphics/gl/GlTexture.h"

namespace Engine {
namespace {

// The colours come first and in order, because the leading one or two entries also serve as the
// list of draw buffers.
constexpr std::array<GLenum, 3> Attachments{GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_DEPTH_ATTACHMENT};

void Attach(GLenum attachment, Handle<RenderTarget> target) {
    if (target) glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, GL_TEXTURE_2D, target->OnDevice().Name(), 0);
}

void DiscardContents() {
    glInvalidateFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLsizei>(Attachments.size()), Attachments.data());
}

// An id without a living object means destroyed; an id of 0 means that the set never had this
// target.
bool IsGone(Handle<RenderTarget> target) {
    return target.Id() != 0 && !target;
}

} // namespace

GlFramebuffers::Framebuffer::Framebuffer(const Targets& wanted) : targets(wanted) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, name);
    Attach(GL_COLOR_ATTACHMENT0, targets.color);
    Attach(GL_COLOR_ATTACHMENT1, targets.secondColor);
    Attach(GL_DEPTH_ATTACHMENT, targets.depth);
    glDrawBuffers(targets.secondColor ? 2 : 1, Attachments.data());

    isComplete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // An incomplete framebuffer stays in the list, so the error is logged once and not at every
    // Bind.
    if (!isComplete)
        Log::Error(fmt::format("The device cannot draw into a target of {} by {} pixels in format {}",
                               targets.color->Width(), targets.color->Height(),
                               static_cast<int>(targets.color->Format())));
}

void GlFramebuffers::Bind(const Targets& targets, bool loads, bool stores) {
    // Must precede the lookup: making a new framebuffer binds it, and a pending discard would then
    // hit the wrong one.
    Unbind();
    if (!targets.color) return;
    const auto known = std::ranges::find(m_framebuffers, targets, &Framebuffer::targets);
    const Framebuffer& framebuffer = known == m_framebuffers.end() ? m_framebuffers.emplace_back(targets) : *known;
    // The size is still zero here, so HasTarget answers false.
    if (!framebuffer.isComplete) return;

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer.name);
    SetSize(targets.color->Width(), targets.color->Height());
    if (!loads) DiscardContents();
    m_discardsOnLeaving = !stores;
}

void GlFramebuffers::BindWindow(int width, int height) {
    Unbind();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    SetSize(width, height);
}

void GlFramebuffers::Unbind() {
    if (std::exchange(m_discardsOnLeaving, false)) DiscardContents();
    m_size = {};
}

void GlFramebuffers::Clear(std::optional<Color> color, bool depth) {
    if (!HasTarget()) return;
    // Clearing obeys the scissor rectangle and the depth mask, so both are opened first.
    glDisable(GL_SCISSOR_TEST);
    if (color) {
        constexpr std::array<float, 4> zero{};
        glClearBufferfv(GL_COLOR, 0, std::array{color->r, color->g, color->b, color->a}.data());
        // The second target is cleared to zero whatever the colour; without one, this has no
        // effect.
        glClearBufferfv(GL_COLOR, 1, zero.data());
    }
    if (depth) {
        constexpr float farthest = 1;
        glDepthMask(GL_TRUE);
        glClearBufferfv(GL_DEPTH, 0, &farthest);
    }
}

void GlFramebuffers::DropUnusable() {
    std::erase_if(m_framebuffers, [](const Framebuffer& framebuffer) {
        const auto& [color, secondColor, depth] = framebuffer.targets;
        return IsGone(color) || IsGone(secondColor) || IsGone(depth);
    });
}

void GlFramebuffers::SetSize(int width, int height) {
    glViewport(0, 0, width, height);
    m_size = {width, height};
}

} // namespace Engine
