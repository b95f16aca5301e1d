/*
 * Checks how a saved value of any held type converts to the int, float or string a caller asks
 * for. A conversion returns a value together with a problem text: the text is empty on success,
 * and otherwise the value is the caller's fallback and the text says why. The tables run through
 * the edges of each target type, and the last tests fix the wording of the problems.
 */
#include "save/document/saved_value.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace EntitySaveSystem {
namespace {

using Json = nlohmann::ordered_json;

// The ways an int conversion can end; the last two both return the fallback and differ in the
// problem text.
enum class Outcome { Value, OutOfRange, NotANumber };

struct IntCase {
    const char* name;
    SavedValue held;
    Outcome outcome;
    // Compared for Outcome::Value alone; the other outcomes expect the fallback.
    int expected = 0;
};

// What does not fit reads as the fallback, with the problem named.
TEST(SavedValue, ConvertsToIntRoundingHalvesToEvenAndRejectsWhatDoesNotFit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding comes before the range check. 2147483647.5 is halfway between two integers and goes
    // to the even one, 2147483648, which does not fit; -2147483648.5 goes to the even -2147483648,
    // which does.
    const IntCase cases[] = {
        {"int", 7, Outcome::Value, 7},
        {"int64", std::int64_t{-3}, Outcome::Value, -3},
        {"int64 max int", std::int64_t{2147483647}, Outcome::Value, 2147483647},
        {"int64 min int", std::int64_t{-2147483648LL}, Outcome::Value, -2147483647 - 1},
        {"int64 above", std::int64_t{2147483648LL}, Outcome::OutOfRange},
        {"int64 below", std::int64_t{-2147483649LL}, Outcome::OutOfRange},
        {"2.5", 2.5, Outcome::Value, 2},
        {"3.5", 3.5, Outcome::Value, 4},
        {"-2.5", -2.5, Outcome::Value, -2},
        {"-3.5", -3.5, Outcome::Value, -4},
        {"0.5", 0.5, Outcome::Value, 0},
        {"2.4999999", 2.4999999, Outcome::Value, 2},
        {"2.5000001", 2.5000001, Outcome::Value, 3},
        {"-0.7", -0.7, Outcome::Value, -1},
        {"max + 0.4", 2147483647.4, Outcome::Value, 2147483647},
        {"max + 0.5 rounds up out", 2147483647.5, Outcome::OutOfRange},
        {"min - 0.5 rounds to even min", -2147483648.5, Outcome::Value, -2147483647 - 1},
        {"min - 0.6", -2147483648.6, Outcome::OutOfRange},
        {"1e10", 1e10, Outcome::OutOfRange},
        {"NaN", nan, Outcome::OutOfRange},
        {"infinity", -inf, Outcome::OutOfRange},
        {"float 1.5", 1.5f, Outcome::Value, 2},
        {"float 4.5", 4.5f, Outcome::Value, 4},
        {"float 3e9", 3e9f, Outcome::OutOfRange},
        {"JSON unsigned", Json(std::uint64_t{18446744073709551615ULL}), Outcome::OutOfRange},
        {"JSON integer", Json(std::int64_t{12}), Outcome::Value, 12},
        {"JSON float", Json(6.5), Outcome::Value, 6},
        {"null gives the default", nullptr, Outcome::Value, 99},
        {"boolean", true, Outcome::NotANumber},
        {"string of digits", std::string("5"), Outcome::NotANumber},
        {"JSON object", Json::object(), Outcome::NotANumber},
        {"JSON array", Json::array({1}), Outcome::NotANumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Among the expected results 99 occurs just for null, so a fallback returned by mistake
        // can't pass for a converted value.
        const Conversion<int> read = ConvertSavedValue<int>(c.held, "k", 99);
        switch (c.outcome) {
            case Outcome::Value:
                EXPECT_EQ(read.value, c.expected);
                // Null takes this path as well: it gives the default without a problem.
                EXPECT_EQ(read.problem, "");
                break;
            case Outcome::OutOfRange:
                EXPECT_EQ(read.value, 99);
                EXPECT_TRUE(read.problem.ends_with("is outside the 32-bit integer range"))
                    << read.problem;
                break;
            case Outcome::NotANumber:
                EXPECT_EQ(read.value, 99);
                EXPECT_TRUE(read.problem.ends_with(", not a number")) << read.problem;
                break;
        }
    }
}

// There is no outcome here, because a number too large for a float becomes an infinity rather than
// a problem.
struct FloatCase {
    const char* name;
    SavedValue held;
    float expected;
};

TEST(SavedValue, ConvertsToTheNearestFloat) {
    const float inf = std::numeric_limits<float>::infinity();
    // 0x1.ffffffp127 is halfway between FLT_MAX and 2^128, and the tie goes to infinity; the next
    // double towards zero still gives FLT_MAX. In the same way 16777217 is halfway between
    // 16777216 and 16777218 and goes to the first.
    const FloatCase cases[] = {
        {"float", 0.1f, 0.1f},
        {"int", -7, -7.f},
        {"int64 rounds to nearest", std::int64_t{16777217}, 16777216.f},
        {"int64 large", std::int64_t{9223372036854775807LL}, 9.223372e18f},
        {"double 0.1", 0.1, 0.1f},
        {"double 2.5", 2.5, 2.5f},
        {"double FLT_MAX", 3.4028234663852886e38, FLT_MAX},
        {"double just below the overflow midpoint", std::nextafter(0x1.ffffffp127, 0.0), FLT_MAX},
        {"double at the overflow midpoint", 0x1.ffffffp127, inf},
        {"double far out", -1e300, -inf},
        {"double tiny to zero", 1e-60, 0.f},
        {"JSON unsigned", Json(std::uint64_t{18446744073709551615ULL}), 1.8446744e19f},
        {"JSON float", Json(0.25), 0.25f},
        {"null gives the default", nullptr, 42.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvertSavedValue<float>(c.held, "k", 42.f).value, c.expected);
    }
    // Checked apart from the table because NaN compares unequal to itself. A float can hold it, so
    // it passes through, whereas the int conversion rejects it.
    EXPECT_TRUE(std::isnan(
        ConvertSavedValue<float>(std::numeric_limits<double>::quiet_NaN(), "k", 0).value));
    // Text is not parsed, even when it spells a number, and false does not count as 0.
    for (const SavedValue& notANumber : {SavedValue(std::string("1.5")), SavedValue(false)}) {
        const Conversion<float> read = ConvertSavedValue<float>(notANumber, "k", 3);
        EXPECT_EQ(read.value, 3.f);
        EXPECT_NE(read.problem, "");
    }
}

TEST(SavedValue, ConvertsOnlyStringsToString) {
    EXPECT_EQ(ConvertSavedValue<std::string>(std::string("abc"), "k", "d").value, "abc");
    EXPECT_EQ(ConvertSavedValue<std::string>(nullptr, "k", "d").value, "d");
    // A number is not turned into text either; the string "5" would be wrong here.
    const Conversion<std::string> number = ConvertSavedValue<std::string>(5, "k", "d");
    EXPECT_EQ(number.value, "d");
    EXPECT_EQ(number.problem, "saved value \"k\" holds an int, not a string");
}

TEST(SavedValue, ProblemsNameTheKeyAndTheValue) {
    // A number out of range is quoted in the problem, while a value of the wrong type is described
    // by its type alone.
    EXPECT_EQ(ConvertSavedValue<int>(std::int64_t{5000000000}, "gold_level", 0).problem,
              "saved value \"gold_level\" = 5000000000 is outside the 32-bit integer range");
    EXPECT_EQ(ConvertSavedValue<float>(std::string("x"), "xp", 0).problem,
              "saved value \"xp\" holds a string, not a number");
}

}  // namespace
}  // namespace EntitySaveSystem
