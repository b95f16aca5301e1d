/*
 * Places, sizes and colours a reticle each frame from the depth between the followed object and
 * the hit point. OnCreate records the authored look, and PrepareForReuse puts it back so that an
 * instance can serve again. The visible state is cached in contentShown, so every switch of the
 * content has to go through ShowContent.
 */
#include "game/targeting/targeting_controller.h"

#include <algorithm>
#include <cmath>

#include "game/settings/game_settings.h"
#include "host/core/object_extensions.h"
#include "host/core/scene_object.h"
#include "host/ui/layout_rect.h"
#include "host/ui/overlay_utility.h"
#include "host/ui/vector_shape.h"

HOST_DEFINE_TYPE(TargetingController, "TargetingController", [](auto& t) {
    t.Field("content", &TargetingController::content);
    t.Field("inner", &TargetingController::inner);
    t.Field("outer", &TargetingController::outer);
    t.Field("innerFollowColor", &TargetingController::innerFollowColor);
    t.Field("outerFollowColor", &TargetingController::outerFollowColor);
    t.Field("innerHitColor", &TargetingController::innerHitColor);
    t.Field("outerHitColor", &TargetingController::outerHitColor);
    t.Field("minSize", &TargetingController::minSize);
    t.Field("maxSize", &TargetingController::maxSize);
})

void TargetingController::OnCreate() {
    Component::OnCreate();
    ownRectangle = host::RectOf(Owner());
    // An object without a parent leaves this empty, and OnUpdate then anchors the reticle at zero.
    if (host::SceneObject* parent = Owner().Parent()) parentTransform = host::RectOf(*parent);
    authored.position = ownRectangle->AnchoredPosition();
    authored.contentShown = content->Owner().ActiveSelf();
    contentShown = authored.contentShown;
    authored.innerColor = inner->FillColor();
    authored.outerColor = outer->FillColor();
    authored.innerSize = inner->Rect()->SizeDelta();
    authored.outerSize = outer->Rect()->SizeDelta();
}

void TargetingController::PrepareForReuse() {
    // With no follow target OnUpdate returns at once, so nothing overwrites the restored look
    // while the instance is parked.
    followTarget = nullptr;
    hitTarget = nullptr;
    ownRectangle->SetAnchoredPosition(authored.position);
    // Goes through ShowContent so that the cached flag matches the content again; otherwise the
    // next OnUpdate could skip a needed switch.
    ShowContent(authored.contentShown);
    inner->SetFillColor(authored.innerColor);
    outer->SetFillColor(authored.outerColor);
    inner->Rect()->SetSizeDelta(authored.innerSize);
    outer->Rect()->SetSizeDelta(authored.outerSize);
}

float TargetingController::Distance(const glm::vec3& a, const glm::vec3& b) {
    return std::abs(a.z - b.z);
}

void TargetingController::OnUpdate() {
    Component::OnUpdate();
    const host::Transform* follow = followTarget.Get();
    if (!follow) return;
    const GameSettings& settings = *GameSettings::Instance();
    const glm::vec3 followed = follow->Position();
    // hitTarget is read without a check, so it must be set whenever followTarget is.
    const float distance = Distance(followed, hitTarget->Position());
    const bool shown = distance <= settings.targetingMaxDistance;
    if (shown != contentShown) ShowContent(shown);
    // Nothing of a hidden reticle is seen: it is placed and sized again in the frame it shows.
    if (!shown) return;
    const host::LayoutRect* layer = parentTransform.Get();
    const glm::vec3 anchor =
        layer ? host::OverlayUtility::GetOverlayAnchorPosition(followed, *layer) : glm::vec3(0.f);
    ownRectangle->SetAnchoredPosition({anchor.x, anchor.y});
    // Keeps the fraction below between 0 and 1, so the outer ring stays between minSize and
    // maxSize.
    const float clamped =
        std::clamp(distance, settings.targetingMinDistance, settings.targetingMaxDistance);
    const bool hit = clamped <= settings.targetingMinDistance;
    inner->SetFillColor(hit ? innerHitColor : innerFollowColor);
    outer->SetFillColor(hit ? outerHitColor : outerFollowColor);
    // With distances 2 and 6 and sizes 100 and 400, a distance of 4 gives (4 - 2) / (6 - 2) = 0.5
    // and an outer ring of 100 + 300 * 0.5 = 250. At 2 or nearer the fraction is 0 and both rings
    // measure 100.
    SetTargetPercent((clamped - settings.targetingMinDistance) /
                     (settings.targetingMaxDistance - settings.targetingMinDistance));
}

void TargetingController::ShowContent(bool shown) {
    host::ObjectExtensions::ToggleActive(*content, shown);
    contentShown = shown;
}

void TargetingController::SetTargetPercent(float percent) {
    // The inner ring keeps minSize at any distance, as the mark the outer ring closes in on.
    Resize(*inner->Rect(), minSize);
    Resize(*outer->Rect(), minSize + (maxSize - minSize) * percent);
}

void TargetingController::Resize(host::LayoutRect& ring, float size) {
    if (ring.Size() != glm::vec2(size)) ring.SetSize(glm::vec2(size));
}
