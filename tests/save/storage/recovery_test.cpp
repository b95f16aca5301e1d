#include "save/storage/recovery.h"

#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/type_info.h"
#include "host/platform/files.h"
#include "host/platform/preferences.h"
#include "tests/save/save_scene.h"

namespace save_testing {
namespace {

using Strings = std::vector<std::string>;

// While it lives, files of this process cannot grow past `bytes` (EFBIG) and reads go on: a
// disk that takes no more, as far as this process can tell, even for root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    sighandler_t oldHandler_ = nullptr;
};

std::string PreferencesText(const SaveScene& scene) {
    return host::files::ReadAll(scene.Folder() / "preferences.json").value_or("");
}

// EIO or a denied permission is no corrupt document: moving it aside would start the player
// from nothing although the document may read fine a moment later.
TEST(SaveRecovery, AStoredDocumentThatCannotBeReadIsNeverWrittenOverAndIsReadAgain) {
    for (Location location : {Location::DataFolder, Location::Preferences}) {
        SCOPED_TRACE(static_cast<int>(location));
        SaveScene scene(location);
        const auto file = scene.Folder() / (location == Location::DataFolder ? "save_data.json"
                                                                             : "preferences.json");
        std::filesystem::create_symlink("/proc/self/mem", file);  // every read fails with EIO
        scene.Start({{"gold"}});
        EXPECT_EQ(scene.Value("gold").value, 0);
        const Strings errors = scene.Errors();
        ASSERT_FALSE(errors.empty());
        EXPECT_TRUE(errors.back().starts_with(
            "[SaveManager::LoadData] The stored save_data cannot be read (cannot read "))
            << errors.back();
        EXPECT_TRUE(errors.back().ends_with(
            "Input/output error); it is left as it is, and saving waits until it can be read."));

        scene.Value("gold").SetValue(5);
        scene.Play(4.1f);
        EXPECT_FALSE(scene.Manager().IsSaving());
        EXPECT_TRUE(std::filesystem::is_symlink(file));
        EXPECT_EQ(scene.Errors(), errors);  // no new line at each check
        EXPECT_EQ(scene.FilesInDataFolder().size(), 1u);

        // The disk is back with the stored document: it is loaded, and saving goes on.
        std::filesystem::remove(file);
        const std::string stored = R"({"entities":{"gold":{"data":{"value":7}}}})";
        if (location == Location::DataFolder) {
            std::ofstream(file) << stored;
        } else {
            std::ofstream(file) << host::Json{{"save_data", stored}}.dump();
        }
        scene.Play(2.1f);
        EXPECT_EQ(scene.Value("gold").value, 7);
        scene.Value("gold").SetValue(8);
        scene.Play(2.1f);
        scene.FinishSave();
        EXPECT_EQ(scene.StoredText(), R"({"entities":{"gold":{"data":{"value":8}}}})");
        EXPECT_EQ(scene.Errors(), errors);
        EXPECT_TRUE(scene.Warnings().empty());
    }
}

// Saving would silently write U+FFFD over the bytes it could not read.
TEST(SaveRecovery, AFileThatIsNotUtf8IsKeptAsideAndReadWithTheBadBytesReplaced) {
    SaveScene scene;
    const std::string stored =
        "{\"entities\":{\"gold\":{\"data\":{\"value\":4,\"name\":\"caf\xe9\"}}}}";
    scene.Store(stored);
    scene.Start({{"gold"}});
    EXPECT_EQ(scene.Value("gold").value, 4);
    ASSERT_EQ(scene.Warnings().size(), 1u);
    EXPECT_TRUE(scene.Warnings()[0].starts_with(
        "[SaveManager::LoadData] The stored save_data is not valid UTF-8 text; it is kept as "
        "save_data.corrupt-"))
        << scene.Warnings()[0];
    scene.FinishSave();  // written again at once, in its readable form
    Strings keptAside;
    for (const std::string& name : scene.FilesInDataFolder())
        if (name.starts_with("save_data.corrupt-")) keptAside.push_back(name);
    ASSERT_EQ(keptAside.size(), 1u);
    EXPECT_EQ(host::files::ReadAll(scene.Folder() / keptAside[0]), stored);
    EXPECT_EQ(scene.StoredText(),
              "{\"entities\":{\"gold\":{\"data\":{\"value\":4,\"name\":\"caf\xef\xbf\xbd\"}}}}");
}

TEST(SaveRecovery, ASaveKeyThatHoldsNoStringIsKeptAsideLikeAnyUnreadableDocument) {
    SaveScene scene(Location::Preferences);
    std::ofstream(scene.Folder() / "preferences.json") << R"({"haptics":0,"save_data":{"a":5}})";
    host::Preferences::Reload();
    scene.Start({{"gold"}});
    ASSERT_EQ(scene.Warnings().size(), 1u);
    const std::string warning = scene.Warnings()[0];
    EXPECT_TRUE(
        warning.starts_with("[SaveManager::LoadData] The stored save_data cannot be read "
                            "(the preferences key holds no string); it is kept as the "
                            "preferences key save_data.corrupt-"))
        << warning;
    scene.Value("gold").SetValue(2);
    scene.Play(2.1f);
    scene.FinishSave();
    const host::Json written = host::Json::parse(PreferencesText(scene));
    EXPECT_EQ(written["haptics"], 0);
    EXPECT_EQ(written["save_data"], R"({"entities":{"gold":{"data":{"value":2}}}})");
    size_t kept = 0;
    for (const auto& [key, value] : written.items()) {
        if (key.starts_with("save_data.corrupt-")) {
            ++kept;
            EXPECT_EQ(value, host::Json({{"a", 5}}));
        }
    }
    EXPECT_EQ(kept, 1u);
}

// The warning must not say that the document was kept aside when that could not be stored.
TEST(SaveRecovery, KeepingADocumentAsideOnAFullDiskSaysWhatHappened) {
    SaveScene scene(Location::Preferences);
    scene.Store(R"({"entities":{"gold")");
    ASSERT_FALSE(host::Preferences::Flush());
    {
        const FileSizeLimit full(16);
        scene.Start({{"gold"}});
    }
    ASSERT_EQ(scene.Warnings().size(), 1u);
    const std::string warning = scene.Warnings()[0];
    EXPECT_NE(warning.find("; it is kept as the preferences key save_data.corrupt-"),
              std::string::npos)
        << warning;
    EXPECT_NE(warning.find(" in memory, but the preferences could not be written (cannot write "),
              std::string::npos)
        << warning;
    EXPECT_NE(warning.find("File too large"), std::string::npos) << warning;
    const host::Json unchanged = {{"save_data", R"({"entities":{"gold")"}};
    EXPECT_EQ(PreferencesText(scene), unchanged.dump());

    // Space is back: the next write stores both the kept text and the new document.
    scene.Value("gold").SetValue(1);
    scene.Play(2.1f);
    scene.FinishSave();
    EXPECT_NE(PreferencesText(scene).find(R"("save_data.corrupt-)"), std::string::npos);
    EXPECT_EQ(scene.StoredText(), R"({"entities":{"gold":{"data":{"value":1}}}})");
}

// The document is corrupted on disk between two runs: the second run goes on from the last
// good save, not from nothing.
TEST(SaveRecovery, ACorruptDocumentGivesWayToTheNewestGoodBackup) {
    const struct {
        const char* name;
        Location location;
        std::string file;
        std::string corrupt;
        std::string from;  // what the warning names
    } cases[] = {
        {"save file", Location::DataFolder, "save_data.json", R"({"entities":{"gold":{"da)",
         "save_data.bak-1.json"},
        {"preferences file", Location::Preferences, "preferences.json", R"({"save_da)", ""},
        {"preferences key", Location::Preferences, "preferences.json",
         R"({"save_data":"{\"entities\":{\"go"})", "the save_data of preferences.bak-1.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveScene scene(c.location);
        scene.Start({{"gold"}});
        for (int value : {5, 6}) {
            scene.Value("gold").SetValue(value);
            scene.Play(2.1f);
            scene.FinishSave();
        }
        scene.Restart();
        std::ofstream(scene.Folder() / c.file, std::ios::trunc) << c.corrupt;

        scene.Start({{"gold"}});
        EXPECT_EQ(scene.Value("gold").value, 6);
        ASSERT_EQ(scene.Warnings().size(), 1u);
        const std::string warning = scene.Warnings()[0];
        if (!std::string(c.from).empty()) {
            EXPECT_TRUE(warning.ends_with(", and the game goes on from " + c.from + "."))
                << warning;
        }
        bool keptAside = false;
        for (const std::string& name : scene.FilesInDataFolder()) {
            if (name.find(".corrupt-") == std::string::npos) continue;
            keptAside = host::files::ReadAll(scene.Folder() / name) == c.corrupt;
        }
        EXPECT_EQ(keptAside, c.location == Location::DataFolder || c.from.empty());

        scene.FinishSave();  // the stored document is whole again
        scene.Restart();
        scene.Start({{"gold"}});
        EXPECT_EQ(scene.Value("gold").value, 6);
        EXPECT_TRUE(scene.Warnings().size() == 1u) << scene.Warnings().size();
    }
}

}  // namespace
}  // namespace save_testing
