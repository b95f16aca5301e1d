/*
 * Derives the grid's cell size from the width of its rectangle, whenever that rectangle changes
 * size or a different aspect ratio is set. It needs a grid group and a layout rectangle on the
 * same object, and otherwise does nothing.
 */
#include "ui/layouts/grid_layout_resizer.h"

#include "feedback/set_property_utility.h"
#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/layout/grid_layout_group.h"
#include "host/ui/layout_rect.h"

HOST_DEFINE_TYPE(GridLayoutResizer, "GridLayoutResizer", [](auto& t) {
    t.Field("m_CellAspectRatio", &GridLayoutResizer::m_CellAspectRatio);
})

void GridLayoutResizer::SetCellAspectRatio(float value) {
    if (SetPropertyUtility::SetStruct(m_CellAspectRatio, value)) UpdateLayout();
}

void GridLayoutResizer::OnSizeChanged() {
    Component::OnSizeChanged();
    UpdateLayout();
}

void GridLayoutResizer::UpdateLayout() {
    auto* grid = Get<host::GridLayoutGroup>();
    auto* rect = host::RectOf(Owner());
    if (!grid || !rect) return;
    const float count = static_cast<float>(grid->ConstraintCount());
    const host::Padding& padding = grid->GetPadding();
    // A width of 1000 with 20 of padding per side, spacing 20 and 4 columns leaves 900, so cells
    // are 225 wide; a ratio of 2 makes them 450 high.
    const float width = (rect->Size().x - static_cast<float>(padding.left) -
                         static_cast<float>(padding.right) - (count - 1.f) * grid->Spacing().x) /
                        count;
    grid->SetCellSize({width, width * m_CellAspectRatio});
}
