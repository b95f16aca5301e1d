#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

// Makes the size fitters in its subtree compute again, innermost first, one per frame: each
// fitter then sees the sizes its children's fitters settled on. Any code can ask every sizer,
// or the one above a component, to do so.
class AutoSizer : public host::Component {
    HOST_TYPE(AutoSizer, host::Component)
  public:
    // Every enabled sizer, in the order they were enabled.
    static void TriggerResize();
    // The nearest sizer on the component's object or above it; none: nothing.
    static void TriggerResize(const host::Component& o);

    // Starts the resize, from the beginning when one is under way.
    void Resize();
    bool Resizing() const { return resizing; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::vector<host::Ref<AutoSizer>>& autoSizers();
    host::Routine ResizeRoutine();

    bool resizing = false;
};
