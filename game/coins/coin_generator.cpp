/*
 * Sends a pooled coin from a scene object to the money counter and credits the amount when the
 * flight completes. The amount travels in the completion callback, which also parks the coin for
 * the next payment.
 */
#include "game/coins/coin_generator.h"

#include "economy/manager/idle_manager.h"
#include "host/core/engine.h"
#include "host/platform/event_log.h"
#include "host/tween/object_tweens.h"
#include "host/tween/tween_engine.h"
#include "host/ui/layout_rect.h"
#include "host/ui/overlay_utility.h"
#include "host/view/camera.h"

HOST_DEFINE_TYPE(CoinGenerator, "CoinGenerator", [](auto& t) {
    t.Field("uiCollectibleTemplate", &CoinGenerator::uiCollectibleTemplate);
    t.Field("animateRectangle", &CoinGenerator::animateRectangle);
    t.Field("targetRectangle", &CoinGenerator::targetRectangle);
    t.Field("camera", &CoinGenerator::camera);
})

host::Camera* CoinGenerator::Camera() {
    // Looked up on first need and then kept; a stored camera that has gone is looked up again.
    if (!camera) camera = host::Camera::Main();
    return camera.Get();
}

void CoinGenerator::GenerateUiCollectible(const host::Transform& from, float value) {
    host::LayoutRect& layer = *animateRectangle;
    host::LayoutRect* coin = coinPool.Take(uiCollectibleTemplate, &layer);
    if (!coin) return;
    coin->SetLocalPosition(host::OverlayUtility::GetOverlayAnchorPosition(from, layer, Camera()));
    // The target's place taken through the coin layer as a screen point: for an unrotated
    // overlay layer this is the target's own world x and y.
    const glm::vec3 throughLayer = layer.TransformPoint(targetRectangle->Position());
    // With an unrotated layer of scale 1 at (540, 960) and a counter at (900, 1800),
    // TransformPoint gives (1440, 2760); mapping back takes the layer's position off again and
    // leaves (900, 1800).
    const auto end = layer.ScreenPointToLocalPoint({throughLayer.x, throughLayer.y}, nullptr);
    // Without a mapped point the coin flies to (0, 0, 0).
    const glm::vec3 endPoint = end ? glm::vec3(end->x, end->y, 0.f) : glm::vec3(0.f);
    host::EmitEvent("coin_created", {{"amount", value}});
    host::Ref<host::LayoutRect> coinRef(coin);
    host::TweenPosition(*coin, endPoint, FLIGHT_DURATION)
        .SetEase(host::Ease::InQuad)
        .OnComplete([coinRef, value] {
            // Paid before the coin is checked, so the money does not depend on the coin still
            // being there.
            if (IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance()) {
                idle->AddMoney(value);
                host::EmitEvent("coin_paid", {{"amount", value}, {"money", idle->CurrentMoney()}});
            }
            if (!coinRef) return;
            // Looked up on landing, as the generator may be gone by then; without its pool the
            // coin is removed.
            if (CoinGenerator* generator = Instance()) {
                generator->coinPool.Park(*coinRef);
            } else {
                host::Engine::Current().Remove(coinRef->Owner());
            }
        });
}
