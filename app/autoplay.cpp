#include "app/autoplay.h"

#include <limits>
#include <optional>

#include "app/autoplay_view.h"
#include "app/play_tally.h"
#include "host/core/engine.h"
#include "host/platform/input.h"

namespace {

// A person's pace: taps a few times a second at most, looks at the shop every half minute.
constexpr double kFeverTapGap = 0.18;
constexpr double kAimTapGap = 0.35;
constexpr double kShopEvery = 25;
constexpr double kPopupFade = 0.6;  // the popup's fade in, before its buttons take presses
constexpr double kShopPressGap = 0.4;

}  // namespace

Autoplay::Autoplay(host::Engine& engine, const PlayTally& tally, uint64_t seed)
    : engine_(engine), tally_(tally), random_(seed ^ 0x5eedf00dULL) {
    nextShop_ = 10 + random_.Range(0.f, 5.f);
}

void Autoplay::BeforeFrame(double time) {
    if (!tally_.popup.empty() || popupSince_ >= 0) {
        Shop(time);
        return;
    }
    if (tally_.mode != "fever" && time >= nextShop_) {
        if (const std::optional<glm::vec2> button = AutoplayView::OpenUpgradesButton(engine_)) {
            Tap(time, button->x, button->y);
            popupSince_ = -1;
            nextShop_ = time + kShopEvery + random_.Range(0.f, 10.f);
            return;
        }
    }
    PlayField(time);
}

void Autoplay::PlayField(double time) {
    if (time < nextTap_) return;
    const glm::vec2 screen = host::GetInput(engine_).ScreenSize();
    // Taps land on the open field above the character, clear of the HUD at the edges.
    const float x = screen.x * random_.Range(0.3f, 0.7f);
    const float y = screen.y * random_.Range(0.4f, 0.6f);
    if (tally_.mode == "fever") {
        Tap(time, x, y);
        nextTap_ = time + kFeverTapGap + random_.Range(0.f, 0.1f);
    } else if (AutoplayView::ReticleOnHit(engine_)) {
        Tap(time, x, y);
        nextTap_ = time + kAimTapGap + random_.Range(0.f, 0.2f);
    }
}

void Autoplay::Shop(double time) {
    if (tally_.popup.empty()) {
        // Asked for the popup and it is not there (yet, or any more): back to play.
        popupSince_ = -1;
        return;
    }
    if (popupSince_ < 0) {
        popupSince_ = time;
        nextTap_ = time + kPopupFade;
        return;
    }
    if (time < nextTap_) return;
    nextTap_ = time + kShopPressGap;
    if (const std::optional<glm::vec2> buy = AutoplayView::CheapestAffordableUpgrade(engine_)) {
        ++shopPresses_;
        Tap(time, buy->x, buy->y);
        return;
    }
    if (const std::optional<glm::vec2> close = AutoplayView::ClosePopupButton(engine_)) {
        Tap(time, close->x, close->y);
        nextTap_ = time + kPopupFade;
    }
}

void Autoplay::Tap(double, float x, float y) {
    host::GetInput(engine_).QueueTap({x, y});
    if (onTap_) onTap_({x, y});
}
