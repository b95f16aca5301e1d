#pragma once

#include "host/core/component.h"

// Sizes the cells of the grid layout group on its object from its own width, the grid's
// column count (its constraint count) and an aspect ratio, whenever its size changes.
class GridLayoutResizer : public host::Component {
    HOST_TYPE(GridLayoutResizer, host::Component)
  public:
    float cellAspectRatio() const { return m_CellAspectRatio; }
    void SetCellAspectRatio(float value);

    void UpdateLayout();
    void OnSizeChanged() override;

    // Authored: cell height / width.
    float m_CellAspectRatio = 1.f;
};
