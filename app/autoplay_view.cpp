/*
 * Answers the autoplay's questions about the screen from the live scene objects. The button
 * queries narrow the engine's buttons to those a player could press and return the middle of the
 * chosen one as a point to tap; an empty result means there is nothing to press at the moment. The
 * reticle check walks the cutting manager's layer instead and compares colours. No result is kept
 * between calls.
 */
#include "app/autoplay_view.h"

#include <limits>
#include <string_view>

#include "economy/upgrades/upgrade_controller.h"
#include "economy/views/upgrade_button_controller.h"
#include "game/cutting/cutting_manager.h"
#include "game/targeting/targeting_controller.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/ui/fade_group.h"
#include "host/ui/layout_rect.h"
#include "host/ui/vector_shape.h"
#include "host/ui/widgets/button.h"

namespace AutoplayView {
namespace {

// The centre of a UI object on the screen (overlay canvases: world x and y are pixels).
std::optional<glm::vec2> Centre(const host::SceneObject& object) {
    const host::LayoutRect* rect = host::RectOf(object);
    if (!rect) return std::nullopt;
    // Corners 0 and 2 are opposite each other, so half their sum is the centre: (100, 200) and
    // (300, 260) give (200, 230).
    const auto corners = rect->WorldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

// A button a player can see and press: interactable, and not faded out.
bool Pressable(const host::Button& button) {
    return button.IsInteractable() && host::FadeGroup::EffectiveAlpha(button.Owner()) > 0.99f;
}

std::optional<glm::vec2> NamedButton(host::Engine& engine, std::string_view name) {
    for (host::Button* button : engine.FindAll<host::Button>()) {
        // A match that cannot be pressed does not end the search, so a later button of the same
        // name can still be found.
        if (button->Owner().Name() == name && Pressable(*button)) return Centre(button->Owner());
    }
    return std::nullopt;
}

}  // namespace

std::optional<glm::vec2> OpenUpgradesButton(host::Engine& engine) {
    return NamedButton(engine, "UpgradesButton");
}

std::optional<glm::vec2> CheapestAffordableUpgrade(host::Engine& engine) {
    const UpgradeButtonController* cheapest = nullptr;
    float lowest = std::numeric_limits<float>::infinity();
    for (UpgradeButtonController* buy : engine.FindAll<UpgradeButtonController>()) {
        if (!buy->button || !buy->upgrade || !Pressable(*buy->button)) continue;
        // No money is compared here: being affordable rests on the button being pressable. The
        // test is strict, so among equal prices the first found stays: 30, 20, 20 picks the
        // second.
        if (buy->upgrade->CurrentPrice() < lowest) {
            lowest = buy->upgrade->CurrentPrice();
            cheapest = buy;
        }
    }
    return cheapest ? Centre(cheapest->button->Owner()) : std::nullopt;
}

std::optional<glm::vec2> ClosePopupButton(host::Engine& engine) {
    return NamedButton(engine, "Close");
}

bool ReticleOnHit(host::Engine&) {
    // The reticles live in the cutting manager's reticle layer.
    const CuttingManager* cutting = CuttingManager::Instance();
    if (!cutting || !cutting->targetingTransform) return false;
    const host::SceneObject& layer = cutting->targetingTransform->Owner();
    for (size_t i = 0; i < layer.ChildCount(); ++i) {
        const auto* reticle = layer.Child(i).Get<TargetingController>();
        if (!reticle || !reticle->content || !reticle->content->Owner().ActiveInHierarchy())
            continue;
        // The colours must be exactly equal; one still blending towards the hit colour does not
        // count.
        if (reticle->inner && reticle->inner->FillColor() == reticle->innerHitColor) return true;
    }
    return false;
}

}  // namespace AutoplayView
