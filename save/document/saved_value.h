#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

namespace EntitySaveSystem {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "records hold 32-bit ints and floats");

// One dynamically typed value of a record. Values put in by the game are ints, floats and
// strings; a document read from text holds 64-bit integers for JSON numbers without fraction
// or exponent, doubles for the other numbers, strings, booleans, null, and the JSON value
// itself for anything else (objects, arrays, integers beyond the signed 64-bit range), so that
// such values are written back as they were read.
using SavedValue = std::variant<std::nullptr_t, bool, int, std::int64_t, float, double, std::string,
                                nlohmann::ordered_json>;

// The value types that records convert to and from.
template <class T>
concept SavedScalar =
    std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>;

// A held value read as a T.
template <SavedScalar T>
struct Conversion {
    T value;              // the converted value, or the fallback
    std::string problem;  // empty, or why the held value has no reading as a T
};

// Converts a held value for GetValue: numbers convert between int and float (doubles to int
// round half to even); null reads as `fallback` (non-finite floats are written as null). A
// value with no reading as a T (a number outside the 32-bit range, a string for a number)
// reads as `fallback` too, with the problem named, `key` naming the value.
template <SavedScalar T>
Conversion<T> ConvertSavedValue(const SavedValue& value, std::string_view key, T fallback);

extern template Conversion<int> ConvertSavedValue<int>(const SavedValue&, std::string_view, int);
extern template Conversion<float> ConvertSavedValue<float>(const SavedValue&, std::string_view,
                                                           float);
extern template Conversion<std::string> ConvertSavedValue<std::string>(const SavedValue&,
                                                                       std::string_view,
                                                                       std::string);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 → 2, -3.5 → -4).
double RoundHalfToEven(double value);

}  // namespace EntitySaveSystem
