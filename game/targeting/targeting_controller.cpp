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
    if (host::SceneObject* parent = Owner().Parent()) parentTransform = host::RectOf(*parent);
    authored.position = ownRectangle->AnchoredPosition();
    authored.contentShown = content->Owner().ActiveSelf();
    authored.innerColor = inner->FillColor();
    authored.outerColor = outer->FillColor();
    authored.innerSize = host::RectOf(inner->Owner())->SizeDelta();
    authored.outerSize = host::RectOf(outer->Owner())->SizeDelta();
}

void TargetingController::PrepareForReuse() {
    followTarget = nullptr;
    hitTarget = nullptr;
    ownRectangle->SetAnchoredPosition(authored.position);
    host::ObjectExtensions::ToggleActive(*content, authored.contentShown);
    inner->SetFillColor(authored.innerColor);
    outer->SetFillColor(authored.outerColor);
    host::RectOf(inner->Owner())->SetSizeDelta(authored.innerSize);
    host::RectOf(outer->Owner())->SetSizeDelta(authored.outerSize);
}

float TargetingController::Distance(const glm::vec3& a, const glm::vec3& b) {
    return std::abs(a.z - b.z);
}

void TargetingController::OnUpdate() {
    Component::OnUpdate();
    if (!followTarget) return;
    const GameSettings& settings = *GameSettings::Instance();
    const glm::vec3 anchor = parentTransform ? host::OverlayUtility::GetOverlayAnchorPosition(
                                                   *followTarget, *parentTransform)
                                             : glm::vec3(0.f);
    ownRectangle->SetAnchoredPosition({anchor.x, anchor.y});
    const float distance = Distance(followTarget->Position(), hitTarget->Position());
    host::ObjectExtensions::ToggleActive(*content, distance <= settings.targetingMaxDistance);
    const float clamped =
        std::clamp(distance, settings.targetingMinDistance, settings.targetingMaxDistance);
    const bool hit = clamped <= settings.targetingMinDistance;
    inner->SetFillColor(hit ? innerHitColor : innerFollowColor);
    outer->SetFillColor(hit ? outerHitColor : outerFollowColor);
    SetTargetPercent((clamped - settings.targetingMinDistance) /
                     (settings.targetingMaxDistance - settings.targetingMinDistance));
}

void TargetingController::SetTargetPercent(float percent) {
    host::LayoutRect& innerRect = *host::RectOf(inner->Owner());
    host::LayoutRect& outerRect = *host::RectOf(outer->Owner());
    innerRect.SetSizeAlongAxis(host::kHorizontal, minSize);
    innerRect.SetSizeAlongAxis(host::kVertical, minSize);
    const float outerSize = minSize + (maxSize - minSize) * percent;
    outerRect.SetSizeAlongAxis(host::kHorizontal, outerSize);
    outerRect.SetSizeAlongAxis(host::kVertical, outerSize);
}
