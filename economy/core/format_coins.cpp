#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "economy/core/extensions.h"

namespace IdleFramework::Extensions {
namespace {

// One row of the table: amounts below `below` are shown in units of 1000^thousands, after
// `subtract` takes half of a shown digit off, so that the text rounds down, not up.
struct Row {
    float below;
    float subtract;
    int thousands;
    const char* suffix;
};

constexpr Row kRows[] = {
    {1e4f, 0.f, 0, ""},    {1e6f, 0.f, 1, "K"},     {1e7f, 5e3f, 2, "M"},  {1e8f, 5e4f, 2, "M"},
    {1e9f, 5e5f, 2, "M"},  {1e10f, 5e6f, 3, "B"},   {1e11f, 5e7f, 3, "B"}, {1e12f, 5e8f, 3, "B"},
    {1e15f, 5e9f, 4, "T"}, {1e18f, 5e12f, 5, "Qa"},
};
constexpr Row kLastRow = {std::numeric_limits<float>::infinity(), 5e15f, 6, "Qi"};

constexpr int kSignificantDigits = 7;

// The magnitude of `value` to 7 significant digits, halves away from zero:
// digits × 10^exponent with 10^6 <= digits < 10^7.
void SevenDigits(float value, std::uint64_t& digits, int& exponent) {
    // Enough digits to hold a float's decimal expansion exactly, so that a tie is seen as one.
    char text[200];
    const auto result = std::to_chars(text, text + sizeof text, std::fabs(double{value}),
                                      std::chars_format::scientific, 160);
    // text is "d.ddd...de+XX"
    digits = static_cast<std::uint64_t>(text[0] - '0');
    for (int i = 1; i < kSignificantDigits; ++i)
        digits = digits * 10 + static_cast<std::uint64_t>(text[i + 1] - '0');
    const char* e = text;
    while (*e != 'e') ++e;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), result.ptr, exponent);
    exponent -= kSignificantDigits - 1;
    if (text[kSignificantDigits + 1] >= '5' && ++digits == 10'000'000) {
        digits = 1'000'000;
        ++exponent;
    }
}

// digits × 10^exponent rounded to a whole number, halves away from zero, as decimal text
// ("0" when it rounds to nothing).
std::string RoundToWhole(std::uint64_t digits, int exponent) {
    if (exponent >= 0)
        return std::to_string(digits) + std::string(static_cast<size_t>(exponent), '0');
    if (exponent < -kSignificantDigits) return "0";
    std::uint64_t unit = 1;
    for (int i = 0; i < -exponent; ++i) unit *= 10;
    std::uint64_t whole = digits / unit;
    if ((digits % unit) * 2 >= unit) ++whole;
    return std::to_string(whole);
}

std::string Write(float value, int thousands) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.f) return {};
    std::uint64_t digits = 0;
    int exponent = 0;
    SevenDigits(value, digits, exponent);
    // Hundredths of the shown unit.
    std::string hundredths = RoundToWhole(digits, exponent - 3 * thousands + 2);
    if (hundredths == "0") return {};
    if (hundredths.size() < 3) hundredths.insert(0, 3 - hundredths.size(), '0');
    std::string whole = hundredths.substr(0, hundredths.size() - 2);
    std::string fraction = hundredths.substr(hundredths.size() - 2);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string text = value < 0 ? "-" : "";
    if (whole != "0") text += whole;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

}  // namespace

std::string FormatCoins(float number) {
    if (number == 0.f) return "0";
    const Row* row = &kLastRow;
    for (const Row& candidate : kRows) {
        if (number < candidate.below) {
            row = &candidate;
            break;
        }
    }
    const float shown = row->subtract == 0.f ? number : number - row->subtract;
    return Write(shown, row->thousands) + row->suffix;
}

}  // namespace IdleFramework::Extensions
