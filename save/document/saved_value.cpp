/*
 * Reads a dynamically typed record value as an int, a float or a string. ConvertSavedValue picks
 * the reader by target type; the int and float readers visit the variant and, for a number held as
 * JSON, branch again on the JSON number kind. Each path returns a value together with a problem
 * text, which stays empty when the value could be read. Null gives the fallback with no problem,
 * while a value that cannot be read gives the fallback and a sentence that names the key.
 */
#include "save/document/saved_value.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace EntitySaveSystem {
namespace {

using Json = nlohmann::ordered_json;

// A visitor's `const auto&` parameter has a const reference type, so it is decayed first; compared
// as it stands, it would match no alternative.
template <class Held, class T>
constexpr bool kIs = std::is_same_v<std::decay_t<Held>, T>;

// One branch survives for each alternative of SavedValue, and no return follows them: a new
// alternative needs its own branch here, or the visitor runs off its end. JSON values add their
// own kind, as in "a JSON array".
std::string TypeName(const SavedValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using H = decltype(held);
            if constexpr (kIs<H, std::nullptr_t>) return "null";
            if constexpr (kIs<H, bool>) return "a boolean";
            if constexpr (kIs<H, int>) return "an int";
            if constexpr (kIs<H, std::int64_t>) return "a 64-bit integer";
            if constexpr (kIs<H, float>) return "a float";
            if constexpr (kIs<H, double>) return "a double";
            if constexpr (kIs<H, std::string>) return "a string";
            if constexpr (kIs<H, Json>) return std::string("a JSON ") + held.type_name();
        },
        value);
}

// A string under "hp" read as an int gives: saved value "hp" holds a string, not a number.
std::string NotA(const char* wanted, const SavedValue& value, std::string_view key) {
    return "saved value \"" + std::string(key) + "\" holds " + TypeName(value) + ", not " + wanted;
}

std::string OutOfRange(const std::string& number, std::string_view key) {
    return "saved value \"" + std::string(key) + "\" = " + number +
           " is outside the 32-bit integer range";
}

Conversion<int> IntFromFraction(double number, std::string_view key, int fallback) {
    double whole = RoundHalfToEven(number);
    // NaN fails both comparisons.
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) {
        // The shortest text of a double takes at most 24 characters, so the buffer suffices.
        // to_chars writes no terminator, hence the string made from two pointers.
        char text[32];
        auto end = std::to_chars(text, text + sizeof text, number).ptr;
        return {fallback, OutOfRange(std::string(text, end), key)};
    }
    return {static_cast<int>(whole), {}};
}

template <class Integer>
Conversion<int> IntFromInteger(Integer number, std::string_view key, int fallback) {
    // in_range compares by value whatever the signedness, so an unsigned 4294967295 is refused and
    // not taken for -1.
    if (!std::in_range<int>(number)) return {fallback, OutOfRange(std::to_string(number), key)};
    return {static_cast<int>(number), {}};
}

float NearestFloat(double number) {
    // Past FLT_MAX a double still rounds to FLT_MAX up to the midpoint towards 2^128, where it
    // rounds to infinity; the cast itself is only defined inside the float range.
    constexpr double kOverflow = 0x1.ffffffp127;
    double magnitude = std::fabs(number);
    // The midpoint itself counts as overflow, because a tie goes to the even neighbour. For
    // example, 3.4028235e38 lies just above FLT_MAX and gives FLT_MAX, while 3.5e38 gives
    // infinity.
    if (magnitude >= kOverflow) return number > 0 ? HUGE_VALF : -HUGE_VALF;
    if (magnitude > FLT_MAX) return number > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(number);  // NaN stays NaN
}

Conversion<int> ToInt(const SavedValue& value, std::string_view key, int fallback) {
    return std::visit(
        [&](const auto& held) -> Conversion<int> {
            using H = decltype(held);
            if constexpr (kIs<H, std::nullptr_t>) return {fallback, {}};
            if constexpr (kIs<H, int>) return {held, {}};
            if constexpr (kIs<H, std::int64_t>) return IntFromInteger(held, key, fallback);
            if constexpr (kIs<H, float> || kIs<H, double>) {
                return IntFromFraction(held, key, fallback);
            }
            if constexpr (kIs<H, Json>) {
                // Must come before is_number_integer, which is true for unsigned numbers too: read
                // as signed, 18446744073709551615 would become -1 and pass the range check.
                if (held.is_number_unsigned())
                    return IntFromInteger(held.template get<std::uint64_t>(), key, fallback);
                if (held.is_number_integer())
                    return IntFromInteger(held.template get<std::int64_t>(), key, fallback);
                if (held.is_number_float())
                    return IntFromFraction(held.template get<double>(), key, fallback);
            }
            // Reached by booleans, strings and JSON values that are not numbers.
            return {fallback, NotA("a number", value, key)};
        },
        value);
}

Conversion<float> ToFloat(const SavedValue& value, std::string_view key, float fallback) {
    return std::visit(
        [&](const auto& held) -> Conversion<float> {
            using H = decltype(held);
            if constexpr (kIs<H, std::nullptr_t>) return {fallback, {}};
            if constexpr (kIs<H, float>) return {held, {}};
            // Any 64-bit integer lies within the float range, so no range check is needed, but
            // digits can be lost: 16777217 has no float of its own and reads as a neighbouring
            // one.
            if constexpr (kIs<H, int> || kIs<H, std::int64_t>) {
                return {static_cast<float>(held), {}};
            }
            if constexpr (kIs<H, double>) return {NearestFloat(held), {}};
            if constexpr (kIs<H, Json>) {
                if (held.is_number_unsigned())
                    return {static_cast<float>(held.template get<std::uint64_t>()), {}};
                if (held.is_number_integer())
                    return {static_cast<float>(held.template get<std::int64_t>()), {}};
                if (held.is_number_float()) return {NearestFloat(held.template get<double>()), {}};
            }
            return {fallback, NotA("a number", value, key)};
        },
        value);
}

}  // namespace

double RoundHalfToEven(double value) {
    double below = std::floor(value);
    double fraction = value - below;
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

template <SavedScalar T>
Conversion<T> ConvertSavedValue(const SavedValue& value, std::string_view key, T fallback) {
    if constexpr (std::is_same_v<T, int>) {
        return ToInt(value, key, fallback);
    } else if constexpr (std::is_same_v<T, float>) {
        return ToFloat(value, key, fallback);
    } else {
        // Numbers are not turned into text: an int read as a string gives the fallback and a
        // problem.
        if (const auto* text = std::get_if<std::string>(&value)) return {*text, {}};
        if (std::holds_alternative<std::nullptr_t>(value)) return {std::move(fallback), {}};
        return {std::move(fallback), NotA("a string", value, key)};
    }
}

// The template body is visible only in this file, so each type in SavedScalar needs an
// instantiation here to match the extern declarations in the header.
template Conversion<int> ConvertSavedValue<int>(const SavedValue&, std::string_view, int);
template Conversion<float> ConvertSavedValue<float>(const SavedValue&, std::string_view, float);
template Conversion<std::string> ConvertSavedValue<std::string>(const SavedValue&, std::string_view,
                                                                std::string);

}  // namespace EntitySaveSystem
