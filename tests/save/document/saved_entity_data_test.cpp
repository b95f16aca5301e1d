/*
 * Checks how a record stores, replaces, converts and finds its values, both when they are set from
 * code and when they were read from a stored document. Keys keep the order in which they were
 * first set, whatever is written to them later, and the written text shows that order. A default
 * passed to a getter stands in for a missing key and does not hide a value that is present.
 */
#include "save/document/saved_entity_data.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "save/document/document_format.h"

namespace EntitySaveSystem {
namespace {

// Lists the keys as the record iterates over them, so comparing the result checks the order and
// the absence of duplicates too.
std::vector<std::string> Keys(const SavedEntityData& record) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.data) keys.push_back(key);
    return keys;
}

TEST(SavedEntityData, MissingKeyGivesTheDefaultAndAPresentKeyAlwaysWins) {
    SavedEntityData record;
    EXPECT_EQ(record.GetValue<int>("level", 0), 0);
    EXPECT_FALSE(record.HasKey("level"));

    record.SetValue<float>("level", 2.5f);
    EXPECT_TRUE(record.HasKey("level"));
    EXPECT_FALSE(record.HasKey("Level"));
    // The key holds 2.5f, so the default 9 is not used; the half rounds to the even neighbour, 2.
    EXPECT_EQ(record.GetValue<int>("level", 9), 2);
    EXPECT_EQ(record.GetValue<float>("level", 9), 2.5f);
}

TEST(SavedEntityData, ReplacingAValueKeepsItsPlace) {
    SavedEntityData record;
    record.SetValue<int>("k", 1);
    record.SetValue<float>("x", 0.5f);
    record.SetValue<int>("k", 2);
    record.SetValue<std::string>("k2", "s");
    EXPECT_EQ(Keys(record), (std::vector<std::string>{"k", "x", "k2"}));
    EXPECT_EQ(record.GetValue<int>("k", 0), 2);
    EXPECT_EQ(record.GetValue<std::string>("k2", ""), "s");
}

TEST(SavedEntityData, CollectingAgainInAnyOrderReplacesEachValueInItsPlace) {
    // A record is collected again and again, mostly in the same key order; a listener that
    // comes or goes, or sets its keys in another order, must still land on its own keys.
    const std::vector<std::vector<std::string>> rounds = {
        {"a", "b", "c"}, {"a", "b", "c"}, {"c", "b", "a"}, {"b", "d", "a"}, {"a", "c"}, {"d"},
    };
    SavedEntityData record;
    std::map<std::string, int> expected;
    int value = 0;
    for (const auto& keys : rounds) {
        for (const std::string& key : keys) {
            // No number is used twice, so a value that lands on another key can't pass unnoticed.
            // The last writes leave a = 13, b = 10, c = 14 and d = 15.
            record.SetValue<int>(key, ++value);
            expected[key] = value;
        }
    }
    // The first round sets the order a, b, c; d first appears in the fourth round and goes to the
    // end.
    EXPECT_EQ(Keys(record), (std::vector<std::string>{"a", "b", "c", "d"}));
    for (const auto& [key, stored] : expected) EXPECT_EQ(record.GetValue<int>(key, 0), stored);
}

TEST(SavedEntityData, ACollectedValueTakesItsOwnTypeInPlaceOfTheStoredOne) {
    // Read from text, a record holds 64-bit integers and doubles; listeners set ints, floats
    // and strings, in the same order save after save, and may change a value's type.
    auto document = ReadDocument(R"({"entities":{"e":{"data":{"level":7,"xp":0.1,"name":"a"}}}})");
    // The reference points into the document, so what is set here shows up in WriteDocument below.
    SavedEntityData& record = **document->entities.Find("e");
    // The first round replaces the types that came from the text; the second meets the types the
    // first one left.
    for (int round = 0; round < 2; ++round) {
        record.SetValue<int>("level", 8 + round);
        record.SetValue<float>("xp", 0.1f);
        record.SetValue<std::string>("name", round == 0 ? "b" : "c");
    }
    EXPECT_TRUE(std::holds_alternative<int>(*record.data.Find("level")));
    EXPECT_TRUE(std::holds_alternative<float>(*record.data.Find("xp")));
    // The two numbers swap types: level goes from int to float and xp from float to int.
    record.SetValue<float>("level", 2.5f);
    record.SetValue<int>("xp", 3);
    EXPECT_EQ(WriteDocument(*document),
              R"({"entities":{"e":{"data":{"level":2.5,"xp":3,"name":"c"}}}})");
}

TEST(SavedEntityData, ManyKeysStayInOrderAndFindable) {
    // Past a handful of keys the lookup switches to a hash index.
    SavedEntityData record;
    for (int i = 0; i < 40; ++i) record.SetValue<int>("key" + std::to_string(i), i);
    // Replaces every third value once all 40 keys exist; a failed lookup would append a key and
    // make the size larger than 40.
    for (int i = 0; i < 40; i += 3) record.SetValue<int>("key" + std::to_string(i), -i);
    ASSERT_EQ(record.data.size(), 40u);
    int i = 0;
    for (const auto& [key, value] : record.data) {
        EXPECT_EQ(key, "key" + std::to_string(i));
        // The default 1000 lies outside the stored values, -39 to 38, so a key that is not found
        // fails here.
        EXPECT_EQ(record.GetValue<int>(key, 1000), i % 3 == 0 ? -i : i);
        ++i;
    }
}

TEST(SavedEntityData, ReadsValuesOfAStoredRecord) {
    auto document = ReadDocument(R"({"entities":{"e":{"data":{"a":7,"b":2.5}}}})");
    const SavedEntityData& record = **document->entities.Find("e");
    EXPECT_EQ(record.GetValue<int>("a", 0), 7);
    EXPECT_EQ(record.GetValue<float>("b", 0), 2.5f);
    EXPECT_EQ(record.GetValue<int>("b", 0), 2);
    EXPECT_EQ(record.GetValue<float>("a", 0), 7.f);
}

// A serialized value is kept as a string of JSON text, which GetValue<std::string> shows as it is.
// Both nullptr and a null JSON value are kept as "{}".
TEST(SavedEntityData, SerializedValues) {
    SavedEntityData record;
    record.SetSerializedValue("none", nullptr);
    record.SetSerializedValue("empty", nlohmann::ordered_json());
    record.SetSerializedValue("list", std::vector<double>{0.5, 100, 1e-7});
    record.SetSerializedValue("map", std::map<std::string, std::string>{{"a", "x\"y"}});
    record.SetValue<int>("int", 5);
    record.SetValue<std::string>("blank", "");

    EXPECT_EQ(record.GetValue<std::string>("none", ""), "{}");
    EXPECT_EQ(record.GetValue<std::string>("empty", ""), "{}");
    EXPECT_EQ(record.GetValue<std::string>("list", ""), "[0.5,100.0,1e-07]");
    EXPECT_EQ(record.GetValue<std::string>("map", ""), R"({"a":"x\"y"})");

    EXPECT_EQ(record.GetSerializedValue("list", std::vector<double>{}),
              (std::vector<double>{0.5, 100, 1e-7}));
    auto map = record.GetSerializedValue("map", std::map<std::string, std::string>{});
    EXPECT_EQ(map.at("a"), "x\"y");

    // The fallback covers a missing key, a value that is not a string and a blank string. Text
    // that is broken, or that parses to the wrong kind of JSON, throws instead, so callers must be
    // ready for both.
    const std::vector<int> fallback{1, 2};
    EXPECT_EQ(record.GetSerializedValue("missing", fallback), fallback);
    EXPECT_EQ(record.GetSerializedValue("int", fallback), fallback);
    EXPECT_EQ(record.GetSerializedValue("blank", fallback), fallback);

    record.SetValue<std::string>("broken", "[1,");
    EXPECT_THROW(record.GetSerializedValue("broken", fallback), nlohmann::ordered_json::exception);
    EXPECT_THROW(record.GetSerializedValue("map", fallback), nlohmann::ordered_json::exception);
}

}  // namespace
}  // namespace EntitySaveSystem
