#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/event_file.h"
#include "host/core/fields.h"

namespace {

std::string Line(std::initializer_list<host::EventField> fields, int64_t frame = 7,
                 double time = 0.1, std::string_view event = "cut") {
    std::string out;
    EventFile::FormatLine(out, frame, time, event, std::span(fields.begin(), fields.size()));
    return out;
}

}  // namespace

// Each line is a JSON object whose frame, time and event come first, then the fields in the
// order given, with numbers in their shortest exact form; texts that need it are escaped.
TEST(EventFileTest, LinesAreJsonWithTheClockFirstAndFieldsInOrder) {
    EXPECT_EQ(Line({}), R"({"frame": 7, "time": 0.1, "event": "cut"})");
    EXPECT_EQ(
        Line({{"throwable", int64_t{12}}, {"amount", 0.6}, {"paused", true}}),
        R"({"frame": 7, "time": 0.1, "event": "cut", "throwable": 12, "amount": 0.6, "paused": true})");
    EXPECT_EQ(Line({{"money", 1e21}, {"level", int64_t{-3}}}),
              R"({"frame": 7, "time": 0.1, "event": "cut", "money": 1e+21, "level": -3})");
    // Quotes, backslashes and control characters are escaped: one event stays one line.
    const std::string text = "Tap \"to\"\\slice!\n\x01\t \xc3\xa9";
    const std::string line = Line({{"text", std::string_view(text)}});
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(host::Json::parse(line)["text"], text);
    // JSON has no infinity or NaN: such a value is null, the line stays readable.
    EXPECT_EQ(Line({{"x", std::numeric_limits<double>::infinity()}, {"y", std::nan("")}}),
              R"({"frame": 7, "time": 0.1, "event": "cut", "x": null, "y": null})");
    EXPECT_EQ(host::Json::parse(Line({{"x", 1.0 / 3.0}}))["x"].get<double>(), 1.0 / 3.0);
    // A float is the shortest text of that float, not of the double it widens to.
    EXPECT_EQ(Line({{"price", 18.6f}, {"money", 33.4f}}),
              R"({"frame": 7, "time": 0.1, "event": "cut", "price": 18.6, "money": 33.4})");
    EXPECT_EQ(host::Json::parse(Line({{"x", 0.1f / 3.f}}))["x"].get<float>(), 0.1f / 3.f);
    EXPECT_EQ(Line({{"x", std::numeric_limits<float>::infinity()}}),
              R"({"frame": 7, "time": 0.1, "event": "cut", "x": null})");
}
