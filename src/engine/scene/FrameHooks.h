#pragma once

#include "engine/base/Service.h"
#include "engine/scene/Component.h"

namespace Engine {

/// The lists of components that get the first-frame, fixed-step, per-frame and late hooks.
class FrameHooks final : public Service {
public:
    static FrameHooks& Get() { return Services::Use<FrameHooks>(); }

    void Add(Component& component);
    void Remove(Component& component);
    void Lacks(Component& component, Component::FrameHook hook);

    void Run(FramePhase phase) override;

private:
    /// A component that leaves only blanks its entry, so that a list can change while it is being walked.
    struct List {
        struct Entry {
            Component* component;
            int order;
        };
        std::vector<Entry> entries;
        bool isUntidy = false;
    };

    void Enlist(Component& component);
    void Delist(Component& component, std::size_t hook);
    void Tidy(std::size_t hook);
    void RunFirstFrames();
    void RunHook(Component::FrameHook hook, void (Component::*call)());

    std::vector<Handle<Component>> m_awaitingFirstFrame;
    std::array<List, 3> m_lists;
};

} // namespace Engine
