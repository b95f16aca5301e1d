// Stored documents damaged in every way we could think of go through the real load path: the
// game starts, a document that cannot be read is kept aside, and play and saving go on.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/platform/files.h"
#include "host/platform/utf8.h"
#include "save/document/document_format.h"
#include "tests/save/save_scene.h"

namespace save_testing {
namespace {

enum class Expect {
    KeptAside,  // one warning, the text kept aside, a fresh document
    Loaded,     // loaded as it is (what cannot be read of it reads as its default)
};

struct Input {
    std::string name;
    std::string text;
    Expect expect;
};

const std::string kGood =
    R"({"entities":{"gold":{"data":{"value":4}},"gems":{"data":{"value":2}}}})";

void CheckLoadAndSave(Location location, const Input& input) {
    SCOPED_TRACE(input.name);
    SaveScene scene(location);
    scene.Store(input.text);
    scene.Start({{"gold"}, {"gems"}});

    const size_t kept = scene.Warnings().size();
    if (input.expect == Expect::KeptAside) {
        ASSERT_EQ(kept, 1u) << "no warning";
        EXPECT_TRUE(
            scene.Warnings()[0].starts_with("[SaveManager::LoadData] The stored save_data "))
            << scene.Warnings()[0];
        EXPECT_EQ(scene.Value("gold").value, 0);
        if (location == Location::DataFolder) {
            const auto files = scene.FilesInDataFolder();
            ASSERT_EQ(files.size(), 1u);
            EXPECT_EQ(host::files::ReadAll(scene.Folder() / files[0]), input.text);
        }
    } else {
        EXPECT_EQ(kept, 0u) << scene.Warnings()[0];
    }

    scene.Value("gold").SetValue(9);
    scene.Play(2.1f);
    scene.FinishSave();
    const auto written = EntitySaveSystem::ReadDocument(scene.StoredText());
    ASSERT_NE(written, nullptr);
    ASSERT_NE(written->entities.Find("gold"), nullptr);
    EXPECT_EQ((*written->entities.Find("gold"))->GetValue<int>("value", 0), 9);
    EXPECT_EQ(scene.Warnings().size(), kept);
}

// Both locations; the preferences store holds only UTF-8 text, so bytes that are not cannot
// reach its key.
void CheckLoadAndSave(const std::vector<Input>& inputs) {
    for (const Input& input : inputs) {
        CheckLoadAndSave(Location::DataFolder, input);
        if (host::utf8::IsValid(input.text)) CheckLoadAndSave(Location::Preferences, input);
    }
}

TEST(CorruptInput, Truncations) {
    std::vector<Input> inputs;
    for (size_t length : {size_t{0}, size_t{1}, kGood.size() / 2, kGood.size() - 1}) {
        inputs.push_back(
            {"cut at " + std::to_string(length), kGood.substr(0, length), Expect::KeptAside});
    }
    CheckLoadAndSave(inputs);
}

TEST(CorruptInput, RandomBytes) {
    std::mt19937 random(14);
    std::vector<Input> inputs;
    for (int i = 0; i < 4; ++i) {
        std::string bytes(static_cast<size_t>(1 + random() % 200), '\0');
        for (char& byte : bytes) byte = static_cast<char>(random());
        inputs.push_back({"random bytes " + std::to_string(i), bytes, Expect::KeptAside});
    }
    CheckLoadAndSave(inputs);
}

TEST(CorruptInput, DeepNesting) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    CheckLoadAndSave({
        {"at the top", deep, Expect::KeptAside},
        {"in a value", R"({"entities":{"gold":{"data":{"value":)" + deep + "}}}}",
         Expect::KeptAside},
        {"in an ignored member", R"({"x":)" + deep + R"(,"entities":{}})", Expect::KeptAside},
    });
}

TEST(CorruptInput, HugeNumbers) {
    CheckLoadAndSave({
        {"overflowing a double", R"({"entities":{"gold":{"data":{"value":1e999}}}})",
         Expect::KeptAside},
        {"integer beyond 64 bits",
         R"({"entities":{"gold":{"data":{"value":123456789012345678901234567890}}}})",
         Expect::Loaded},
        {"huge fraction", R"({"entities":{"gold":{"data":{"value":-1.5e300}}}})", Expect::Loaded},
    });
}

TEST(CorruptInput, WrongShapes) {
    std::vector<Input> inputs;
    for (const char* shape :
         {"[]", "\"text\"", "null", R"({"entities":[]})", R"({"entities":{"gold":5}})",
          R"({"entities":{"gold":{"data":[1]}}})"}) {
        inputs.push_back({shape, shape, Expect::KeptAside});
    }
    inputs.push_back({"null entities", R"({"entities":null})", Expect::Loaded});
    inputs.push_back({"null record", R"({"entities":{"gems":null}})", Expect::Loaded});
    CheckLoadAndSave(inputs);
}

TEST(CorruptInput, ByteOrderMarkAndNulBytes) {
    CheckLoadAndSave({
        {"byte-order mark", "\xEF\xBB\xBF" + kGood, Expect::Loaded},
        // A crash can leave a file's tail zeroed; the reader stops at the first NUL, and the
        // whole document before it is read.
        {"NUL after the document", kGood + std::string(3, '\0'), Expect::Loaded},
        {"NUL inside a name", std::string(R"({"entities":{"go)") + '\0' + R"(ld":{"data":{}}}})",
         Expect::KeptAside},
        {"NUL alone", std::string(1, '\0'), Expect::KeptAside},
    });
}

}  // namespace
}  // namespace save_testing
