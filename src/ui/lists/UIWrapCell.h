#pragma once

#include "ui/lists/UIWrapLayoutBase.h"

namespace VEXA::UI {

/// What every cell of a recycling list carries. Its object is active while it shows a row, and inactive in the cache.
class UIWrapCell : public Engine::CanvasComponent {
public:
    /// The `Index` of a copy that has never been placed.
    static constexpr int Unplaced = -1;

    /// The scroll view's own rectangle; none outside a list.
    Engine::RectangleTransform* ScrollRectTransform();
    Engine::SceneObject* GetFirstChild() const;

    /// Anchors the cell to the edge at which a list of that kind begins, and shows it at its natural scale.
    void Init(UIWrapLayoutBase::Direction axis, UIWrapLayoutBase::FillDirection fill);

    void SetPosition(Engine::Vector2 position) { Rectangle().SetAnchoredPosition(position); }

    /// With `m_widthMatchScrollRect` the width is that of the scroll view.
    Engine::Vector2 GetSize();
    void SetSize(Engine::Vector2 size) { Rectangle().SetSize(size); }

    static void Describe(Engine::Type<UIWrapCell>& type);

    /// The row that it shows, or showed last.
    int Index = 0;

    /// The template that it is, or was copied from.
    int TemplateIndex = 0;
    bool IsRecycle = false;

    /// For scripts to use. Recycling clears it.
    bool IsDirty = false;

private:
    Engine::Handle<Engine::RectangleTransform> m_scrollRectTransform;
    bool m_widthMatchScrollRect = false;
};

} // namespace VEXA::UI
