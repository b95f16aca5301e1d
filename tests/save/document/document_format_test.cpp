/*
 * Checks the save document's JSON text in both directions: what the writer produces from records
 * in memory, and what the reader accepts, completes or rejects. Most tests compare exact text, so
 * they also fix member order, number format and the absence of spaces. Reading and then writing
 * serves as the usual probe, since a value that changed type or place on the way would show in the
 * text. The last test sends random numbers through both steps.
 */
#include "save/document/document_format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace EntitySaveSystem {
namespace {

using Json = nlohmann::ordered_json;

// An id that is already there gets a fresh, empty record. The reference is to the shared record,
// not to its slot in the container, so it stays valid while further records are added.
SavedEntityData& AddRecord(SaveData& document, const std::string& id) {
    auto& record = document.entities[id];
    record = std::make_shared<SavedEntityData>();
    return *record;
}

// The result is dereferenced unchecked, so pass only text that holds a document: for an empty text
// or "null" the reader returns nullptr.
std::string Rewrite(std::string_view text) {
    return WriteDocument(*ReadDocument(text));
}

TEST(DocumentFormat, WritesHandCheckedText) {
    SaveData empty;
    EXPECT_EQ(WriteDocument(empty), R"({"entities":{}})");

    SaveData game;
    auto& manager = AddRecord(game, "2f1c6a9e-4b7d-4c1a-9e3f-0a1b2c3d4e5f");
    manager.SetValue<int>("level", 7);
    // Must come out as 0.1, the shortest text that gives this float back, and not as the longer
    // digits it has when widened to double.
    manager.SetValue<float>("xp", 0.1f);
    auto& money = AddRecord(game, "money");
    // A whole float keeps its ".0" in the text, which tells it from an int when it is read.
    money.SetValue<float>("_amount", 100.f);
    money.SetValue<float>("coins_amount", 3.4028235e38f);
    auto& upgrade = AddRecord(game, "upgrade");
    upgrade.SetValue<int>("speed_level", -3);
    upgrade.SetValue<float>("tiny", 1e-7f);
    // Setting a key again replaces the value where it stands: 12 is written before "tiny",
    // although it was set after it.
    upgrade.SetValue<int>("speed_level", 12);
    AddRecord(game, "empty");
    game.entities["null"] = nullptr;
    auto& text = AddRecord(game, "text");
    text.SetValue<std::string>("name", "Ninja \"Kai\"\n");
    // Serialized values are stored as a string of JSON text, hence the escaped quotes in the
    // expected output; nullptr is stored as "{}".
    text.SetSerializedValue("options", std::map<std::string, int>{{"a", 1}});
    text.SetSerializedValue("none", nullptr);

    EXPECT_EQ(WriteDocument(game),
              R"({"entities":{)"
              R"("2f1c6a9e-4b7d-4c1a-9e3f-0a1b2c3d4e5f":{"data":{"level":7,"xp":0.1}},)"
              R"("money":{"data":{"_amount":100.0,"coins_amount":3.4028235e+38}},)"
              R"("upgrade":{"data":{"speed_level":12,"tiny":1e-07}},)"
              R"("empty":{"data":{}},)"
              R"("null":null,)"
              R"("text":{"data":{"name":"Ninja \"Kai\"\n","options":"{\"a\":1}","none":"{}"}}}})");
}

TEST(DocumentFormat, WritesReadValuesBackAsTheyWere) {
    // Written exactly as the writer would write it, because the result is compared with this same
    // text. The integers are the smallest and largest of int64 and the largest of uint64.
    const std::string text =
        R"({"entities":{"known":{"data":{"i":-9223372036854775808,"u":9223372036854775807,)"
        R"("big":18446744073709551615,"d":0.1,"w":2.0,"e":1e+300,"b":true,"f":false,"n":null,)"
        "\"s\":\"caf\xc3\xa9\\n\\u0001\","
        R"("o":{"x":[1,{"y":null}],"z":1.5},"a":[]}},"unknown":{"data":{"k":1}},"nul":null}})";
    auto document = ReadDocument(text);
    ASSERT_TRUE(document);
    EXPECT_EQ(WriteDocument(*document), text);

    const auto& data = (*document->entities.Find("known"))->data;
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(*data.Find("i")));
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(*data.Find("u")));
    // Past the range of int64, so it is kept as raw JSON, as objects and arrays are; turning it
    // into a double would lose digits.
    EXPECT_TRUE(std::holds_alternative<Json>(*data.Find("big")));
    EXPECT_TRUE(std::holds_alternative<double>(*data.Find("d")));
    // Held as a double even though it is whole, or it would be written back as 2.
    EXPECT_TRUE(std::holds_alternative<double>(*data.Find("w")));
    EXPECT_TRUE(std::holds_alternative<bool>(*data.Find("b")));
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(*data.Find("n")));
    EXPECT_TRUE(std::holds_alternative<std::string>(*data.Find("s")));
    EXPECT_TRUE(std::holds_alternative<Json>(*data.Find("o")));
    // Find returns a pointer to the slot: the id is present, and the record in it is null.
    EXPECT_EQ(*document->entities.Find("nul"), nullptr);
}

TEST(DocumentFormat, ReadingIgnoresOtherMembersAndFillsWhatIsMissing) {
    // Each text is read and written back. Unknown members are dropped at every level outside
    // "data", a missing or null "data" becomes an empty one, 1E2 comes back as 100.0 because an
    // exponent makes it a double, and a leading UTF-8 byte order mark is skipped.
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"{}", R"({"entities":{}})"},
        {R"({"entities":null})", R"({"entities":{}})"},
        {R"({"version":3,"entities":{"e":{"id":"x","data":{"a":1},"more":[1]}},"z":{}})",
         R"({"entities":{"e":{"data":{"a":1}}}})"},
        {R"({"entities":{"e":{}}})", R"({"entities":{"e":{"data":{}}}})"},
        {R"({"entities":{"e":{"data":null}}})", R"({"entities":{"e":{"data":{}}}})"},
        {" \n{ \"entities\" : { \"e\" : { \"data\" : { \"a\" : 1E2 } } } }\n",
         R"({"entities":{"e":{"data":{"a":100.0}}}})"},
        {"\xef\xbb\xbf{}", R"({"entities":{}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Rewrite(c.text), c.written);
    }
}

// The later value takes the place of the earlier one in the order, so "a" stays ahead of "b" and
// "e" ahead of "f". Objects are replaced whole, not merged: after a second "data" nothing of the
// first is left.
TEST(DocumentFormat, TheLastOfTwoMembersWithOneNameWins) {
    EXPECT_EQ(Rewrite(R"({"entities":{"e":{"data":{"a":1,"b":2,"a":3}}}})"),
              R"({"entities":{"e":{"data":{"a":3,"b":2}}}})");
    EXPECT_EQ(Rewrite(R"({"entities":{"e":{"data":{"a":1}},"f":null,"e":{"data":{"z":2}}}})"),
              R"({"entities":{"e":{"data":{"z":2}},"f":null}})");
    EXPECT_EQ(Rewrite(R"({"entities":{"e":{"data":{"a":1},"data":{"b":2}}}})"),
              R"({"entities":{"e":{"data":{"b":2}}}})");
    EXPECT_EQ(Rewrite(R"({"entities":{"e":{"data":{}}},"entities":{}})"), R"({"entities":{}})");
}

// Only these two give nullptr without an error; a text of spaces alone is rejected in the next
// test.
TEST(DocumentFormat, NoTextIsNoDocument) {
    EXPECT_EQ(ReadDocument(""), nullptr);
    EXPECT_EQ(ReadDocument("null"), nullptr);
}

TEST(DocumentFormat, RejectsTextThatIsNotADocument) {
    // Besides broken syntax and wrong types, the list has a number too large for a double (1e999)
    // and an id with a byte that is not valid UTF-8.
    const char* cases[] = {
        "not json",
        "{",
        R"({"entities":{}} x)",
        "[]",
        "5",
        R"("text")",
        R"({"entities":5})",
        R"({"entities":[]})",
        R"({"entities":{"a":5}})",
        R"({"entities":{"a":"x"}})",
        R"({"entities":{"a":{"data":[]}}})",
        R"({"entities":{"a":{"data":"x"}}})",
        R"({"entities":{"a":{"data":{"x":1e999}}}})",
        "{\"entities\":{\"a\xff\":{}}}",
        "   ",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ReadDocument(text), DocumentError);
    }

    // Writing such a value back would recurse that deep.
    std::string deep = R"({"entities":{"a":{"data":{"x":)" + std::string(100000, '[');
    EXPECT_THROW(ReadDocument(deep + std::string(100000, ']') + "}}}}"), DocumentError);
    // Moderate nesting must still load, so the depth limit has to lie between 200 and 100000.
    std::string fine = R"({"entities":{"a":{"data":{"x":)" + std::string(200, '[');
    EXPECT_NO_THROW(ReadDocument(fine + std::string(200, ']') + "}}}}"));

    // Caught by hand because the message matters too: it must name the member, the record and the
    // type found. Reaching FAIL means nothing was thrown.
    try {
        ReadDocument(R"({"entities":{"gold":{"data":[1]}}})");
        FAIL();
    } catch (const DocumentError& error) {
        EXPECT_STREQ(error.what(),
                     "save document: \"data\" of the record \"gold\" is an array, not an object");
    }
}

TEST(DocumentFormat, IntsAndFloatsComeBackExactly) {
    std::mt19937 random(7);
    SaveData document;
    std::vector<std::pair<int, float>> written;
    for (int i = 0; i < 2000; ++i) {
        auto& record = AddRecord(document, "entity-" + std::to_string(i));
        int level = static_cast<int>(random());
        float amount;
        do {
            // Random bit patterns reach tiny, huge and negative floats alike. Infinities and NaN
            // are drawn again, since JSON has no number for them.
            amount = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        } while (!std::isfinite(amount));
        record.SetValue<int>("level", level);
        record.SetValue<float>("amount", amount);
        written.emplace_back(level, amount);
    }
    auto read = ReadDocument(WriteDocument(document));
    // Stops the test on a mismatch, because the loop below indexes the written values by position.
    ASSERT_EQ(read->entities.size(), written.size());
    size_t i = 0;
    for (const auto& [id, record] : read->entities) {
        // Also checks that insertion order survives: sorted by name, "entity-10" would come before
        // "entity-2".
        EXPECT_EQ(id, "entity-" + std::to_string(i));
        EXPECT_EQ(record->GetValue<int>("level", 0), written[i].first);
        // Bits are compared because == would take -0.0 and 0.0 for the same value.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(record->GetValue<float>("amount", 0)),
                  std::bit_cast<std::uint32_t>(written[i].second));
        ++i;
    }
}

}  // namespace
}  // namespace EntitySaveSystem
