#pragma once

#include <string>

namespace host {
class Engine;
}

// ", money 12.5, levels attack_delay 2 coins 1 ..." as the live economy holds them; empty
// without one.
std::string EconomySummary(host::Engine& engine);
