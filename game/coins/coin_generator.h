#pragma once

#include "host/core/singleton.h"
#include "host/core/template.h"
#include "host/core/template_pool.h"
#include "host/core/transform.h"

namespace host {
class Camera;
class LayoutRect;
}  // namespace host

// Pays the cuts: a coin in the UI over the cut flies to the money counter, and the money is
// added when it arrives.
class CoinGenerator : public host::SceneSingleton<CoinGenerator> {
    HOST_TYPE(CoinGenerator, host::SceneSingleton<CoinGenerator>)
  public:
    static constexpr float FLIGHT_DURATION = 0.6f;  // tween seconds

    // Authored.
    host::Template<host::LayoutRect> uiCollectibleTemplate;
    host::Ref<host::LayoutRect> animateRectangle;  // the coin layer of an overlay UI
    host::Ref<host::LayoutRect> targetRectangle;   // the money counter
    host::Ref<host::Camera> camera;                // the main camera when absent

    // `value` is fixed now: an upgrade bought during the flight does not change it.
    void GenerateUiCollectible(const host::Transform& from, float value);

  private:
    host::Camera* Camera();

    // Coins kept between flights.
    host::TemplatePool<host::LayoutRect> coinPool;
};
