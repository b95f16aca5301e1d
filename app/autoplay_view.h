#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace host {
class Engine;
}

// What the autoplay sees on the screen: where the buttons it presses are (screen points), and
// whether a reticle shows its hit colour. Only what a player could see is looked at.
namespace AutoplayView {

// The HUD button that opens the upgrades popup, while it can be pressed.
std::optional<glm::vec2> OpenUpgradesButton(host::Engine& engine);
// The upgrade button of the shown popup with the lowest price among those that can be pressed.
std::optional<glm::vec2> CheapestAffordableUpgrade(host::Engine& engine);
// The button that closes the shown popup.
std::optional<glm::vec2> ClosePopupButton(host::Engine& engine);
// A reticle on the screen shows its hit colours.
bool ReticleOnHit(host::Engine& engine);

}  // namespace AutoplayView
