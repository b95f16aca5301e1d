/*
 * Switches every content size fitter under a sizer off, then back on over several frames. Enabled
 * sizers register themselves in a static list that the parameterless TriggerResize walks, while
 * the other overload searches upwards from a component. Both end in Resize, which runs the work as
 * a routine.
 */
#include "ui/layouts/auto_sizer.h"

#include <algorithm>

#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/layout/content_size_fitter.h"

HOST_DEFINE_TYPE(AutoSizer, "AutoSizer", host::NoFields)

std::vector<host::Ref<AutoSizer>>& AutoSizer::autoSizers() {
    static std::vector<host::Ref<AutoSizer>> sizers;
    return sizers;
}

void AutoSizer::TriggerResize() {
    // A copy: a resize may enable or disable sizers.
    const std::vector<host::Ref<AutoSizer>> sizers = autoSizers();
    for (const auto& sizer : sizers) {
        if (sizer) sizer->Resize();
    }
}

void AutoSizer::TriggerResize(const host::Component& o) {
    if (AutoSizer* sizer = o.GetInParent<AutoSizer>()) sizer->Resize();
}

void AutoSizer::Resize() {
    if (resizing) {
        // Two routines at once would switch the same fitters on and off against each other.
        StopAllRoutines();
        resizing = false;
    }
    StartRoutine(ResizeRoutine());
}

void AutoSizer::OnEnable() {
    Component::OnEnable();
    autoSizers().emplace_back(this);
    Resize();
}

void AutoSizer::OnDisable() {
    // Also drops references whose sizer is gone.
    std::erase_if(autoSizers(), [this](const host::Ref<AutoSizer>& s) { return !s || s == this; });
    Component::OnDisable();
}

host::Routine AutoSizer::ResizeRoutine() {
    resizing = true;
    std::vector<host::ContentSizeFitter*> fitters;
    Owner().GetAllInChildren(fitters);
    if (fitters.empty()) {
        resizing = false;
        co_return;
    }
    // References rather than raw pointers, because a fitter may be destroyed while the routine
    // waits between frames.
    std::vector<host::Ref<host::ContentSizeFitter>> list(fitters.begin(), fitters.end());
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it) (*it)->SetEnabled(false);
    }
    co_await host::NextFrame();
    // With three fitters, all go off at once, then indexes 2, 1 and 0 come on in the next three
    // frames.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]) list[i]->SetEnabled(true);
        if (i == 0) break;
        co_await host::NextFrame();
    }
    resizing = false;
}
