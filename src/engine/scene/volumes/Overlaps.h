#pragma once

#include "engine/base/Service.h"
#include "engine/scene/volumes/Volume.h"

namespace Engine {

/// Knows which bodies are inside which triggers, and tells the listeners of both when that changes.
class Overlaps final : public Service {
public:
    void Add(Volume& volume) { m_volumes.emplace_back(volume); }
    void Remove(Volume& volume);

    void Run(FramePhase phase) override;

private:
    struct Pair {
        Handle<Volume> trigger;
        Handle<Volume> body;

        bool operator==(const Pair&) const = default;
    };

    void FindPairs();
    void EndWhere(const auto& matches);

    std::vector<Handle<Volume>> m_volumes;

    /// Those whose beginning has been announced, and whose end has not.
    std::vector<Pair> m_announced;

    // Kept for their memory.
    std::vector<Pair> m_found;
    std::vector<std::pair<Handle<Volume>, VolumeShape>> m_bodies;
};

} // namespace Engine
