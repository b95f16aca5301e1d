#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The attacks; the names are also the animator's trigger names.
enum class AttackType : std::int32_t {
    AttackUp = 0,
    AttackDown = 1,
    AttackMiddle = 2,
    AttackSpin = 3
};

inline constexpr std::array<AttackType, 4> ALL_ATTACK_TYPES = {
    AttackType::AttackUp, AttackType::AttackDown, AttackType::AttackMiddle, AttackType::AttackSpin};

// "AttackUp" and so on; empty for a value that is none of them.
std::string_view AttackTypeName(AttackType type);
