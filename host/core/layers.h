#pragma once

#include <cstdint>
#include <string_view>

namespace host {

// The engine's named layers (0 to 31). Layer 5 is "UI".
struct Layers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;

    // The layer's number, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    // The mask of a named layer: 1 shifted left by its number, modulo 32.
    static uint32_t Mask(int layer) { return 1u << (static_cast<unsigned>(layer) % 32u); }
    static uint32_t Mask(std::string_view name) { return Mask(NameToLayer(name)); }
};

}  // namespace host
