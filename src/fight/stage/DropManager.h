#pragma once

#include "core/managers/ShortTermSingleton.h"

class DropItem;

/// Lends drop items, which the scripts place and move, and keeps those that come back until the scene ends.
class DropManager final : public VEXA::Utility::ShortTermSingleton<DropManager> {
public:
    DropItem& AquireDropItem();

    /// One that shows that effect.
    DropItem& CreateDropItem(std::string effectName, bool loop);

    /// Stops its effect and hides it. Harmless when repeated, and for none.
    void RecycleDropItem(DropItem* item);

    static void Describe(Engine::Type<DropManager>& type);

private:
    /// The idle items; the last is lent first.
    std::vector<Engine::Handle<DropItem>> pool;
};
