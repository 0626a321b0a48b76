#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTarget.h"

#include <variant>

namespace Engine {

/// What a command draws into or reads: a texture, a temporary target by the id under which it was requested, or the
/// screen. It is looked up when the command runs; what would go into a target that is not there is dropped.
class TargetRef {
public:
    /// None.
    TargetRef() = default;
    TargetRef(PropertyId temporary) : m_temporary(temporary) {}
    TargetRef(const Texture& texture) : m_texture(texture) {}
    TargetRef(const Texture* texture) : m_texture(texture) {}

    static TargetRef Screen() {
        TargetRef screen;
        screen.m_isScreen = true;
        return screen;
    }

    /// True for a texture that is no render target.
    bool IsReadOnly() const { return m_texture && !dynamic_cast<RenderTarget*>(m_texture.Get()); }

    bool operator==(const TargetRef&) const = default;

private:
    friend class RenderContext;

    PropertyId m_temporary;
    Handle<Texture> m_texture;
    bool m_isScreen = false;
};

/// Whether what the targets hold matters when they are bound, and after they have been left.
enum class LoadAction { Load, DontCare };
enum class StoreAction { Store, DontCare };

/// The targets that are drawn into together, all of one size. A shader's `o_normal` goes to the second colour.
struct TargetBinding {
    TargetRef color;
    TargetRef secondColor;
    TargetRef depth;
    LoadAction load = LoadAction::Load;
    StoreAction store = StoreAction::Store;
};

/// Drawing commands, recorded now and run by `RenderContext::Execute` or `Graphics::Execute`. A material's values
/// are read when the command runs. Clearing the buffer keeps its memory.
class CommandBuffer {
public:
    explicit CommandBuffer(std::string name = {}) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    bool IsEmpty() const { return m_commands.empty(); }
    void Clear() { m_commands.clear(); }

    /// Borrows a target and makes it known as `id` to all commands, until it is released or the frame ends.
    void RequestTarget(PropertyId id, const TargetDescription& description) { Record(Request{id, description}); }

    /// Does nothing for an id that has not been requested.
    void ReleaseTarget(PropertyId id) { Record(Release{id}); }

    void SetTarget(TargetRef color) { Record(TargetBinding{color}); }
    void SetTargets(const TargetBinding& binding) { Record(binding); }

    /// A second colour target is cleared to zero along with the first.
    void ClearTargets(std::optional<Color> color, bool depth) { Record(Wipe{color, depth}); }

    /// Stretches `source` over `destination`, which is the only current target afterwards.
    void Copy(TargetRef source, TargetRef destination) { Record(Transfer{source, destination}); }

    void SetGlobalTexture(PropertyId id, TargetRef texture) { Record(GlobalTexture{id, texture}); }

    /// Draws with one pass of the shader, or with each in turn when `pass` is negative.
    void DrawMesh(Mesh& mesh, const Matrix4& localToWorld, Material& material, int subMesh = 0, int pass = -1) {
        Record(Draw{mesh, localToWorld, material, subMesh, pass});
    }

private:
    friend class RenderContext;

    struct Request {
        PropertyId id;
        TargetDescription description;
    };
    struct Release {
        PropertyId id;
    };
    struct Wipe {
        std::optional<Color> color;
        bool depth;
    };
    struct Transfer {
        TargetRef source, destination;
    };
    struct GlobalTexture {
        PropertyId id;
        TargetRef texture;
    };
    struct Draw {
        Handle<Mesh> mesh;
        Matrix4 localToWorld;
        Handle<Material> material;
        int subMesh, pass;
    };
    using Command = std::variant<Request, Release, TargetBinding, Wipe, Transfer, GlobalTexture, Draw>;

    void Record(const Command& command) { m_commands.push_back(command); }

    std::string m_name;
    std::vector<Command> m_commands;
};

} // namespace Engine
