/*
 * Combines the fade groups above an object into one alpha and two flags. Each query climbs the
 * parents afresh through ForEachGroup and stores nothing.
 */
#include "host/ui/fade_group.h"

#include <algorithm>
#include <cmath>

#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/canvas.h"

namespace host {

HOST_DEFINE_TYPE(FadeGroup, "FadeGroup", [](auto& t) {
    t.Field("alpha", &FadeGroup::alpha);
    t.Field("interactable", &FadeGroup::interactable);
    t.Field("blocksRaycasts", &FadeGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &FadeGroup::ignoreParentGroups);
})

void FadeGroup::SetAlpha(float value) {
    // NaN is handled apart because std::clamp would return it unchanged.
    alpha = std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
}

namespace {

// Visits the enabled groups from the object up, stopping after one that ignores its parents.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit visit) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const FadeGroup* group = o->Get<FadeGroup>();
        // A disabled group is passed over entirely, so its ignoreParentGroups does not stop the
        // climb either.
        if (!group || !group->Enabled()) continue;
        visit(*group);
        // Tested after the visit: the group that ignores its parents still counts itself.
        if (group->ignoreParentGroups) return;
    }
}

}  // namespace

// Alphas multiply: groups of 0.5 and 0.5 give 0.25, and no group gives 1.
float FadeGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.f;
    ForEachGroup(object, [&](const FadeGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool FadeGroup::EffectiveInteractable(const SceneObject& object) {
    bool interactable = true;
    ForEachGroup(
        object, [&](const FadeGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool FadeGroup::EffectiveBlocksRaycasts(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const FadeGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

// Enabling or disabling changes which groups the queries visit, so the canvas is told in both
// cases.
void FadeGroup::OnEnable() {
    Component::OnEnable();
    if (Canvas* canvas = Canvas::Of(Owner())) canvas->MarkGraphicsChanged();
}

void FadeGroup::OnDisable() {
    if (Canvas* canvas = Canvas::Of(Owner())) canvas->MarkGraphicsChanged();
    Component::OnDisable();
}

}  // namespace host
