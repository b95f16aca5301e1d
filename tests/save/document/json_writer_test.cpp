/*
 * Pins down the exact text the JSON writer produces for floats, doubles, strings and nested JSON.
 * Small helpers let an append function add to an empty string and return it, so that an
 * expectation compares the whole text of one value. The expected texts are spelled out, and the
 * JSON library's own parser gives a second opinion: random floats must read back to the same bits,
 * and each string written must be accepted as valid JSON.
 */
#include "save/document/json_writer.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace EntitySaveSystem::Util {
namespace {

using Json = nlohmann::ordered_json;

std::string FloatText(float value) {
    std::string out;
    AppendFloat(out, value);
    return out;
}

std::string DoubleText(double value) {
    std::string out;
    AppendDouble(out, value);
    return out;
}

std::string StringText(std::string_view value) {
    std::string out;
    AppendString(out, value);
    return out;
}

// A whole number without an exponent gets ".0", so 100 becomes "100.0", while 1e10 becomes
// "1e+10". JSON has no NaN or infinity, so those become null.
TEST(JsonWriter, FloatsAreShortestAndNeverLookWhole) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {100.f, "100.0"},
        {1e-7f, "1e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {-3.4028235e38f, "-3.4028235e+38"},
        {0.f, "0.0"},
        {-0.f, "-0.0"},
        {0.5f, "0.5"},
        {-7.f, "-7.0"},
        {1234.5f, "1234.5"},
        {0.001f, "0.001"},
        {1.5e-5f, "1.5e-05"},
        {1e10f, "1e+10"},
        {123456789.f, "123456792.0"},  // as short as 123456790, and exact
        {16777216.f, "16777216.0"},
        {FLT_MIN, "1.1754944e-38"},
        {1e-45f, "1e-45"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatText(c.value), c.text);
    }
}

TEST(JsonWriter, DoublesFollowTheSameRule) {
    EXPECT_EQ(DoubleText(0.1), "0.1");
    EXPECT_EQ(DoubleText(100.0), "100.0");
    EXPECT_EQ(DoubleText(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(DoubleText(1e100), "1e+100");
    // The literal is 2^53 + 1, which no double can hold; it is already 9007199254740992 when the
    // writer gets it.
    EXPECT_EQ(DoubleText(9007199254740993.0), "9007199254740992.0");
    EXPECT_EQ(DoubleText(std::numeric_limits<double>::quiet_NaN()), "null");
}

TEST(JsonWriter, EveryFloatReadsBackToTheSameBits) {
    std::mt19937 random(12345);
    for (int i = 0; i < 30000; ++i) {
        auto value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // These are written as null, which has no bits to compare.
        if (!std::isfinite(value)) continue;
        std::string text = FloatText(value);
        Json read = Json::parse(text);
        // Fails if the text looked like an integer, for instance "7" in place of "7.0".
        ASSERT_TRUE(read.is_number_float()) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(read.get<double>())),
                  std::bit_cast<std::uint32_t>(value))
            << text;
    }
}

// Invalid UTF-8 becomes U+FFFD, the bytes EF BF BD. A sequence cut short gives one for the whole
// piece, so E2 82 gives one; bytes that can't begin or continue a valid sequence give one apiece,
// so the surrogate ED A0 80 gives three.
TEST(JsonWriter, StringsUseTheStandardEscapesAndStayValidUtf8) {
    const struct {
        const char* name;
        std::string_view value;
        const char* text;
    } cases[] = {
        {"plain", "gold_amount", R"("gold_amount")"},
        {"empty", "", R"("")"},
        {"quote and backslash", R"(a"b\c)", R"("a\"b\\c")"},
        {"short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"other controls", std::string_view("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"slash and DEL unescaped", "/\x7f", "\"/\x7f\""},
        {"UTF-8 kept", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        {"stray byte",
         "a\xff"
         "b",
         "\"a\xef\xbf\xbd"
         "b\""},
        {"truncated sequence", "\xe2\x82", "\"\xef\xbf\xbd\""},
        {"truncated at the end of a longer text", "ab\xf0\x9f\x98", "\"ab\xef\xbf\xbd\""},
        {"overlong", "\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
        {"surrogate", "\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
        {"above U+10FFFF", "\xf4\x90\x80\x80",
         "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = StringText(c.value);
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(Json::accept(text));
    }
}

TEST(JsonWriter, NestedJsonIsWrittenWithTheSameRules) {
    Json nested = Json::parse(R"( { "b" : [1, -2, 2.50, 1E2, true, null, "x\u0041"], "a" : {} } )");
    nested["big"] = std::uint64_t{18446744073709551615ULL};
    EXPECT_EQ(WriteJsonText(nested),
              R"({"b":[1,-2,2.5,100.0,true,null,"xA"],"a":{},"big":18446744073709551615})");
}

}  // namespace
}  // namespace EntitySaveSystem::Util
