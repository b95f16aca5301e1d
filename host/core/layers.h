#pragma once

#include <cstdint>
#include <string_view>

namespace host {

// Layers 0 to 31. The engine names its own: Default (0), TransparentFX, Ignore Raycast, Water
// and UI (5). A game names the others in the content's asset "Layers", read in each engine run
// when a name the engine does not have is first looked up, so that scene data and templates
// find the game's names whenever they are read:
//   {"type": "LayerNames", "layers": [{"layer": 6, "name": "Fruit"}, ...]}
// An entry that takes an engine layer or name, repeats a name or is not in 0 to 31 is left out
// with one error line.
struct Layers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr const char* ASSET_NAME = "Layers";

    // The layer's number, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    // The mask of a layer: 1 shifted left by its number, modulo 32.
    static uint32_t Mask(int layer) { return 1u << (static_cast<unsigned>(layer) % 32u); }
    // 0 for a name no layer has.
    static uint32_t Mask(std::string_view name) {
        const int layer = NameToLayer(name);
        return layer < 0 ? 0u : Mask(layer);
    }
};

}  // namespace host
