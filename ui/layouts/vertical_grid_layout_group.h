#pragma once

#include <glm/vec2.hpp>

#include "host/ui/layout/layout_group.h"
#include "host/ui/layout_rect.h"

// Lays its children out in a fixed number of columns whose width follows the group's own
// width; every cell is as high as its width times the aspect ratio, and the group reports the
// height all rows need, so that it grows downwards inside a scroll view. Children fill rows
// left to right, rows top to bottom.
class VerticalGridLayoutGroup : public host::LayoutGroup {
    HOST_TYPE(VerticalGridLayoutGroup, host::LayoutGroup)
  public:
    int columns() const { return m_Columns; }
    void SetColumns(int value);
    float cellAspectRatio() const { return m_CellAspectRatio; }
    void SetCellAspectRatio(float value);
    glm::vec2 spacing() const { return m_Spacing; }
    void SetSpacing(glm::vec2 value);

    float GetCellWidth() const;
    float GetCellHeight() const { return GetCellWidth() * m_CellAspectRatio; }

    void OnLayoutInputVertical() override;
    void OnSetLayoutHorizontal() override { SetCellsAlongAxis(host::kHorizontal); }
    void OnSetLayoutVertical() override { SetCellsAlongAxis(host::kVertical); }

    // Authored: at least one column (fewer count as one).
    int m_Columns = 1;
    float m_CellAspectRatio = 1.f;  // height / width
    glm::vec2 m_Spacing{0.f};

  private:
    int Columns() const { return m_Columns < 1 ? 1 : m_Columns; }
    void SetCellsAlongAxis(int axis);
};
