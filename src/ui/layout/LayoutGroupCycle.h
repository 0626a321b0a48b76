#pragma once

#include "core/log/LogTool.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/layout/ContentFitter.h"
#include "ui/layout/ChildRing.h"

namespace VEXA::UI {

/// What turns one of the toolkit's layout groups into a cycling one. The group is the content of a scroll view and
/// never makes a child, so it must be authored with enough to cover the viewport and one line more. All of them
/// begin hidden.
template <class Group>
class LayoutGroupCycle : public Group, public ILayoutGroupCycle {
public:
    static constexpr unsigned MostCells = 1'000'000;

    Engine::ScrollView* ScrollRect() const { return m_ScrollRect.Get(); }
    unsigned Size() const { return m_Size; }

    /// Unlike `SetSize`, this waits for the next layout and fills only the children that get another cell.
    /// Both throw for more than `MostCells`.
    void Resize(unsigned value) {
        if (value > MostCells) throw Engine::Error("a group cannot have {} cells; the limit is {}", value, MostCells);
        this->SetLayoutField(m_Size, value);
    }

    void SetSize(unsigned value) final {
        Resize(value);
        Populate();
    }

    void Populate() final {
        m_ring.Forget();
        Engine::Layout::RebuildNow(this->Rectangle());
    }

    /// Follows the scroll view's normalised position.
    virtual void OnScrolling(Engine::Vector2 normalizedPosition) = 0;

    OnPopulateChild onPopulateChild;

protected:
    /// `logName` is how the group signs the line that it logs for each child it fills.
    template <class... GroupArguments>
    explicit LayoutGroupCycle(std::string_view logName, GroupArguments... arguments)
        : Group(arguments...), m_logName(logName) {}

    template <class Self>
    static Engine::Type<Self>& DescribeCycle(Engine::Type<Self>& type) {
        return type.template Base<Group>()
            .PrivateField("m_ScrollRect", &Self::m_ScrollRect)
            .PrivateField("m_Size", &Self::m_Size)
            .Property("scrollRect", &Self::m_ScrollRect, &Self::Follow)
            .Property("size", &Self::Size, &Self::Resize)
            .Property("onPopulateChild", &Self::onPopulateChild)
            .Method("SetSize(value)", &Self::SetSize)
            .Method("Populate()", &Self::Populate)
            .Method("GetCellRect(index)", &Self::GetCellRect)
            .Method("OnScrolling(normalizedPosition)", &Self::OnScrolling);
    }

    /// For the creation hook. A group without a scroll view logs that under `className`, and shows its first cells.
    void BeginCycling(std::string_view className) {
        Engine::SceneObject& object = this->GetSceneObject();
        Follow(m_ScrollRect ? m_ScrollRect.Get() : object.GetComponentInParent<Engine::ScrollView>());
        if (!m_ScrollRect) Debug::LogTool::LogError("Layout", "{} should be used with ScrollRect.", className);
        for (const Engine::Transform* child : std::vector(object.GetTransform().Children()))
            if (child->IsAlive()) child->GetSceneObject().SetActive(false);
    }

    void OnDestroy() override { onPopulateChild = nullptr; }

    int CellCount() const { return static_cast<int>(std::min(m_Size, MostCells)); }

    /// For the horizontal input pass.
    void CollectRing() {
        this->CollectChildren(true);
        m_ring.Adopt(this->m_children);
    }

    /// Has the content fitter beside the group, if there is one, make the group as long as its cells.
    void FitAlong(Engine::Axis axis) {
        if (auto* fitter = this->template GetComponent<Engine::ContentFitter>())
            fitter->SetFit(axis, Engine::ContentFitter::Fit::Preferred);
    }

    /// How much of the group the viewport has no room for.
    float Scrollable(Engine::Axis axis) const {
        return m_ScrollRect ? std::max(this->Extent(axis) - Along(m_ScrollRect->Viewport().Size(), axis), 0.0f) : 0;
    }

    ChildRing m_ring;

    /// From 0 to 1, counted from the edge at which the group's measures begin.
    Engine::Vector2 m_NormalizedPosition{};

private:
    void OnLateFrame() final { m_ring.Flush(onPopulateChild, m_logName); }

    void Follow(Engine::ScrollView* view) {
        const Engine::Event<Engine::Vector2>::Handler handler(this, &LayoutGroupCycle::OnScrolling);
        if (m_ScrollRect) m_ScrollRect->onValueChanged.Remove(handler);
        m_ScrollRect = view;
        if (view) view->onValueChanged.Add(handler);
    }

    std::string_view m_logName;
    Engine::Handle<Engine::ScrollView> m_ScrollRect;
    unsigned m_Size = 0;
};

} // namespace VEXA::UI
