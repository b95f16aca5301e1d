#pragma once

#include "host/ui/layout/layout_group.h"
#include "host/ui/layout_rect.h"

// A two-column form: children alternate label, field, label, field; each pair is a row, the
// labels take a fraction of the inner width on the left and the fields the rest on the right,
// all as high as the tallest child's preferred height.
class FormLayoutGroup : public host::LayoutGroup {
    HOST_TYPE(FormLayoutGroup, host::LayoutGroup)
  public:
    void OnLayoutInputVertical() override;
    void OnSetLayoutHorizontal() override { SetLayout(host::kHorizontal); }
    void OnSetLayoutVertical() override { SetLayout(host::kVertical); }
    void SetLayout(int axis);

    // Authored.
    float labelWidth = 0.3f;     // "Width of the left column (labels), in %"
    float horizontalGap = 0.1f;  // "Width of the gap between left and right columns, in %"
    float verticalGap = 0.f;     // "Width of the gap between rows, in points"
};
