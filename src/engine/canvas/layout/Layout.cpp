/*
 * Keeps a queue of rectangles whose layout is out of date and works it off when the frame reaches
 * its layout phase. `MarkDirty` climbs to the outermost group and queues it once, `Flush` takes
 * the queue in rounds, and `RebuildNow` runs the passes over the tree. Measuring visits children
 * before their parent and arranging a parent before its children, so wishes travel up and sizes
 * travel down. Flags on the rectangles and on the service stop a rebuild from queuing its own root
 * again and a flush from nesting.
 */
#include "engine/canvas/layout/Layout.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/layout/LayoutHint.h"

namespace Engine {
namespace {

/// Layouts that keep marking one another get this many turns in a flush, and go on in the next.
constexpr int MostRounds = 8;

/// By index, since a pass may run scripts that add or destroy components.
template <class Role, class Visit>
void ForEachEnabled(const SceneObject& object, Visit visit) {
    // The count is read again on each turn, and the component at index 0 is not visited.
    for (std::size_t i = 1; i < object.Components().size(); ++i) {
        Component* component = object.Components()[i];
        if (auto* role = component->IsEnabled() ? dynamic_cast<Role*>(component) : nullptr) visit(*role);
    }
}

bool HasController(const RectangleTransform& rectangle, bool mustBeGroup) {
    bool found = false;
    ForEachEnabled<LayoutController>(rectangle.GetSceneObject(), [&](const LayoutController& controller) {
        found |= !mustBeGroup || controller.IsGroup();
    });
    return found;
}

void PassDown(RectangleTransform& rectangle, Axis axis, void (*pass)(RectangleTransform&, Axis)) {
    // The pass reaches a child without a controller but not what lies below it. With group A over
    // plain B over group C, a pass from A ends at B, and C is queued as a root of its own.
    if (!rectangle.IsOnActiveObject() || !HasController(rectangle, false)) return;
    for (int i = 0; i < rectangle.ChildCount(); ++i)
        if (RectangleTransform* child = RectangleTransform::From(&rectangle.GetChild(i))) pass(*child, axis);
}

void MeasurePass(RectangleTransform& rectangle, Axis axis) {
    // Children go first, because a group's `Measure` reads what they ask for.
    PassDown(rectangle, axis, MeasurePass);
    // Asked after the children's turn, since their code may have switched this object off.
    if (!rectangle.IsOnActiveObject()) return;
    ForEachEnabled<LayoutElement>(rectangle.GetSceneObject(),
                                  [axis](LayoutElement& element) { Contained([&] { element.Measure(axis); }); });
}

void ArrangePass(RectangleTransform& rectangle, Axis axis) {
    if (!rectangle.IsOnActiveObject()) return;
    const SceneObject& object = rectangle.GetSceneObject();
    // Controllers that size the object itself run before the groups, which divide up the size that
    // results.
    for (const bool groups : {false, true})
        ForEachEnabled<LayoutController>(object, [&](LayoutController& controller) {
            if (controller.IsGroup() == groups) Contained([&] { controller.Arrange(axis); });
        });
    PassDown(rectangle, axis, ArrangePass);
}

int DepthOf(const Transform& transform) {
    return transform.Parent() ? DepthOf(*transform.Parent()) + 1 : 0;
}

/// One of the three sizes, as the elements of an object vote on it.
struct Vote {
    // Stays 0 if nobody makes a valid offer, which is how `SizesOf` never returns a negative size.
    float size = 0;
    int priority = std::numeric_limits<int>::min();

    void Cast(float offered, int offeredPriority) {
        // Written as a negation so that NaN is turned away along with negative offers. Offers of
        // 30 and 50 at priority 0 give 50, and a later 20 at priority 1 replaces it; a -1 at
        // priority 1 would have left the 50 standing.
        if (!(offered >= 0) || offeredPriority < priority) return;
        size = offeredPriority > priority ? offered : std::max(size, offered);
        priority = offeredPriority;
    }
};

} // namespace

ENGINE_REGISTER(LayoutSizes);
ENGINE_REGISTER(Layout);

void LayoutSizes::Describe(Type<LayoutSizes>& type) {
    type.Field("min", &LayoutSizes::min)
        .Field("preferred", &LayoutSizes::preferred)
        .Field("flexible", &LayoutSizes::flexible);
}

void Layout::Describe(Type<Layout>& type) {
    type.Static("MarkDirty(rectangle)", &Layout::MarkDirty)
        .Static("RebuildNow(rectangle)", &Layout::RebuildNow)
        .Static("Flush()", &Layout::Flush)
        .Static("SizesOf(rectangle, axis)", &Layout::SizesOf)
        .StaticProperty("isRebuilding", &Layout::IsRebuilding);
}

void Layout::MarkDirty(RectangleTransform& rectangle) {
    if (!rectangle.IsAlive()) return;
    RectangleTransform* root = &rectangle;
    // Stops at the first parent without a group, as nothing above it places this chain.
    for (auto* above = root->ParentRectangle(); above && HasGroup(*above); above = root->ParentRectangle())
        root = above;
    // The flag stays set from queuing until the rebuild is over, so a root is queued once and
    // marks from its own placements are dropped.
    if (root->m_awaitsLayout || !root->IsOnActiveObject() || !HasController(*root, false)) return;
    root->m_awaitsLayout = true;
    Services::Use<Layout>().m_queue.push_back({root, DepthOf(*root)});
}

void Layout::RebuildNow(RectangleTransform& rectangle) {
    // A call from within this rectangle's own passes becomes a mark instead of recursing.
    if (std::exchange(rectangle.m_isInLayout, true)) return MarkDirty(rectangle);
    for (const Axis axis : BothAxes) {
        MeasurePass(rectangle, axis);
        ArrangePass(rectangle, axis);
    }
    rectangle.m_isInLayout = false;
}

void Layout::Flush() {
    Layout& self = Services::Use<Layout>();
    if (std::exchange(self.m_isFlushing, true)) return;
    // The first round runs even on an empty queue, so that each flush raises `Settled`.
    for (int round = 0; round < MostRounds && (round == 0 || !self.m_queue.empty()); ++round) {
        self.RebuildQueued();
        // Handlers that mark something here bring about another round, after which the event is
        // raised again. In the last round it is raised even if work is left over.
        if (self.m_queue.empty() || round == MostRounds - 1) Contained([&] { self.m_settled.Raise(); });
    }
    self.m_isFlushing = false;
}

bool Layout::IsRebuilding() {
    return Services::Use<Layout>().m_isRebuilding;
}

Event<>& Layout::Settled() {
    return Services::Use<Layout>().m_settled;
}

LayoutSizes Layout::SizesOf(const RectangleTransform& rectangle, Axis axis) {
    Vote min, preferred, flexible;
    ForEachEnabled<LayoutElement>(rectangle.GetSceneObject(), [&](const LayoutElement& element) {
        const LayoutSizes sizes = element.Sizes(axis);
        // The three sizes are voted on apart, so a hint that sets only the preferred size leaves
        // the minimum to the other elements.
        min.Cast(sizes.min, element.LayoutPriority());
        preferred.Cast(sizes.preferred, element.LayoutPriority());
        flexible.Cast(sizes.flexible, element.LayoutPriority());
    });
    return {min.size, std::max(min.size, preferred.size), flexible.size};
}

bool Layout::HasGroup(const RectangleTransform& rectangle) {
    return HasController(rectangle, true);
}

bool Layout::IsIgnored(const RectangleTransform& rectangle) {
    bool any = false;
    // True without any hints as well, hence the separate `any`.
    bool all = true;
    ForEachEnabled<LayoutHint>(rectangle.GetSceneObject(), [&](const LayoutHint& hint) {
        any = true;
        all &= hint.IgnoresLayout();
    });
    return any && all;
}

void Layout::Run(FramePhase phase) {
    if (phase == FramePhase::Layout) Flush();
}

void Layout::RebuildQueued() {
    // Marks made during the round land in the other vector, so the loop below does not run over a
    // growing one.
    m_round.swap(m_queue);
    // Outer roots go first, since they may resize deeper ones. The id settles ties, which keeps
    // the order fixed.
    std::ranges::sort(m_round, {}, [](const Entry& entry) { return std::pair(entry.depth, entry.root.Id()); });
    m_isRebuilding = true;
    for (const Entry& entry : m_round) {
        if (entry.root) RebuildNow(*entry.root);
        // Tested again because the rebuild may have destroyed the root.
        if (entry.root) entry.root->m_awaitsLayout = false;
    }
    m_isRebuilding = false;
    m_round.clear();
}

} // namespace Engine
