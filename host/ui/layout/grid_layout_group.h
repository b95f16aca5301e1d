#pragma once

#include <glm/vec2.hpp>

#include "host/ui/layout/layout_group.h"

namespace host {

// Lays the children out in cells of one size, filling lines along the start axis from the
// start corner. The number of cells per line is fixed (a column or a row count) or, when
// flexible, as many as fit the group's rectangle. The children keep their pivots; their
// anchors go to the group's top left.
class GridLayoutGroup : public LayoutGroup {
    HOST_TYPE(GridLayoutGroup, LayoutGroup)
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner StartCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner value) { SetProperty(m_StartCorner, value); }
    Axis StartAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis value) { SetProperty(m_StartAxis, value); }
    glm::vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(glm::vec2 value) { SetProperty(m_CellSize, value); }
    glm::vec2 Spacing() const { return m_Spacing; }
    void SetSpacing(glm::vec2 value) { SetProperty(m_Spacing, value); }
    Constraint GetConstraint() const { return m_Constraint; }
    void SetConstraint(Constraint value) { SetProperty(m_Constraint, value); }
    // The fixed number of columns or rows; at least 1.
    int ConstraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int value) { SetProperty(m_ConstraintCount, value < 1 ? 1 : value); }

    void OnLayoutInputHorizontal() override;
    void OnLayoutInputVertical() override;
    void OnSetLayoutHorizontal() override;
    void OnSetLayoutVertical() override;
    void OnValidate() override;

  protected:
    // Authored.
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    glm::vec2 m_CellSize{100.f, 100.f};
    glm::vec2 m_Spacing{0.f, 0.f};
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;

  private:
    void SetCellsAlongAxis(int axis);
    // How many cells fit along an axis of the group's rectangle (at least 1).
    int CellsThatFit(int axis) const;
};

}  // namespace host
