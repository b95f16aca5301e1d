#pragma once

#include <cstdint>

// The numbers are the stored values; formulas treat any other number as their owners say.

enum class IncreaseMethod : std::int32_t {
    Value = 0,    // add a fixed amount per step
    Percent = 1,  // multiply per step
};

enum class ModifierType : std::int32_t {
    Multiply = 0,
    Add = 1,
};

enum class UnlockMethod : std::int32_t {
    Level = 0,
    MaxLevel = 1,
};

enum class BaseProductMethod : std::int32_t {
    BasePrice = 100,
    CurrentPrice = 200,
};
