#pragma once

#include "engine/base/Service.h"
#include "engine/base/types/Event.h"
#include "engine/canvas/Geometry.h"

namespace Engine {

class RectangleTransform;

/// What something asks for along one axis. A negative value leaves the question to the object's other elements.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;

    /// Its weight when the space beyond all preferred sizes is shared out.
    float flexible = -1;

    bool operator==(const LayoutSizes&) const = default;

    static void Describe(Type<LayoutSizes>& type);
};

/// A component that has a say in how large its object should be.
class LayoutElement {
public:
    /// The input pass of an axis. It reaches children before their parent; widths are final when heights are asked.
    virtual void Measure(Axis) {}
    virtual LayoutSizes Sizes(Axis axis) const = 0;

    /// Among an object's elements the highest priority decides, and among equals the largest size.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~LayoutElement() = default;
};

/// A component that sizes its own object or, as a group, places the children.
class LayoutController {
public:
    /// The placement pass of an axis. It reaches a parent before its children, and a group last on its object.
    virtual void Arrange(Axis axis) = 0;
    virtual bool IsGroup() const = 0;

protected:
    ~LayoutController() = default;
};

/// Rebuilds layouts, each in four passes: horizontal input, horizontal placement, vertical input, vertical
/// placement. A pass goes down from an object for as long as it meets controllers; what it throws is logged.
class Layout final : public Service {
public:
    /// Queues a rebuild of the outermost unbroken chain of groups above `rectangle`, or of `rectangle` itself. A
    /// layout that is being rebuilt from the queue takes no notice of marks, since its own placements make them.
    /// Changes of size, activity and children are marked by the rectangle transform.
    static void MarkDirty(RectangleTransform& rectangle);

    /// Rebuilds from `rectangle` down, now. A queued rebuild stays queued. Inside its own passes it only marks.
    static void RebuildNow(RectangleTransform& rectangle);

    /// Works off the queue, parents first, as every frame does before it is drawn. Does nothing inside itself.
    static void Flush();

    /// Whether the queue is being worked off.
    static bool IsRebuilding();

    /// Raised by every flush once the layouts stand. What its handlers mark is rebuilt by the same flush.
    static Event<>& Settled();

    /// What the object's enabled elements ask for, as last measured: nothing negative, and preferred at least min.
    static LayoutSizes SizesOf(const RectangleTransform& rectangle, Axis axis);

    /// Whether the object has an enabled group.
    static bool HasGroup(const RectangleTransform& rectangle);

    /// Whether the object has layout hints and every one of them asks groups to leave it alone.
    static bool IsIgnored(const RectangleTransform& rectangle);

    static void Describe(Type<Layout>& type);

private:
    struct Entry {
        Handle<RectangleTransform> root;
        int depth = 0;
    };

    void Run(FramePhase phase) override;
    void RebuildQueued();

    std::vector<Entry> m_queue;
    std::vector<Entry> m_round;
    Event<> m_settled;
    bool m_isFlushing = false;
    bool m_isRebuilding = false;
};

} // namespace Engine
