/*
 * Describes the economy as text to be appended to a longer line, which is why each part brings its
 * own leading comma. Money comes from the idle manager's main currency and the levels from the
 * engine's upgrades; a part with no source is left out.
 */
#include "app/summary.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "economy/currency/currency_controller.h"
#include "economy/manager/idle_manager.h"
#include "economy/upgrades/upgrade_controller.h"
#include "host/core/engine.h"

namespace {

// The shortest text that reads back as this float, not its widened double.
std::string Shortest(float value) {
    // Ample for the shortest form of any float. to_chars writes no terminator, so the string ends
    // at the returned pointer.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

std::string EconomySummary(host::Engine& engine) {
    std::string out;
    if (IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance()) {
        if (IdleFramework::CurrencyController* money = idle->MainCurrency())
            out += ", money " + Shortest(money->Amount());
    }
    std::vector<IdleFramework::UpgradeController*> upgrades =
        engine.FindAll<IdleFramework::UpgradeController>(true);
    // Sorted by id, so the text does not depend on the order in which the engine finds the
    // upgrades.
    std::sort(upgrades.begin(), upgrades.end(), [](auto* a, auto* b) { return a->Id() < b->Id(); });
    if (!upgrades.empty()) out += ", levels";
    for (const IdleFramework::UpgradeController* upgrade : upgrades)
        out += " " + upgrade->Id() + " " + std::to_string(upgrade->CurrentLevel());
    return out;
}
