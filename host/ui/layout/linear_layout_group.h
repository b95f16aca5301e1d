#pragma once

#include "host/ui/layout/layout_group.h"

namespace host {

// Lays the children out in a row or a column. Along the line each child gets its min size,
// then up to its preferred size as space allows, then a share of what is left by its flexible
// size; across it, the inner size (its preferred size when it is not flexible). Spacing goes
// between children. A child whose size the group does not control keeps it and sits in its
// cell by the group's alignment; force expand makes every child at least flexible 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    HOST_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup)
  public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float value) { SetProperty(m_Spacing, value); }
    bool ChildForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { SetProperty(m_ChildForceExpandWidth, value); }
    bool ChildForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { SetProperty(m_ChildForceExpandHeight, value); }
    bool ChildControlWidth() const { return m_ChildControlWidth; }
    void SetChildControlWidth(bool value) { SetProperty(m_ChildControlWidth, value); }
    bool ChildControlHeight() const { return m_ChildControlHeight; }
    void SetChildControlHeight(bool value) { SetProperty(m_ChildControlHeight, value); }

  protected:
    // The sizes along `axis` for a row (isVertical false) or a column (true).
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    // Authored.
    float m_Spacing = 0.f;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;

  private:
    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };
    ChildSizes GetChildSizes(const LayoutRect& child, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    HOST_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
  public:
    void OnLayoutInputHorizontal() override;
    void OnLayoutInputVertical() override;
    void OnSetLayoutHorizontal() override;
    void OnSetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    HOST_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
  public:
    void OnLayoutInputHorizontal() override;
    void OnLayoutInputVertical() override;
    void OnSetLayoutHorizontal() override;
    void OnSetLayoutVertical() override;
};

}  // namespace host
