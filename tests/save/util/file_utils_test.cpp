/*
 * Runs the file helpers against a real folder on disk. Each test makes a TempDataFolder first,
 * because relative names given to FileUtils resolve inside it. Fixtures are written with a plain
 * stream, and most results are read back through host::files or std::filesystem, so a fault in one
 * helper does not hide behind another.
 */
#include "save/util/file_utils.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "host/platform/files.h"
#include "tests/support/temp_folder.h"

namespace EntitySaveSystem::Util {
namespace {

using testing_support::TempDataFolder;

// Directory iteration has no fixed order; the set sorts the names so they can be compared.
std::set<std::string> Files(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// test goes on.
void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FileUtils, LocalPathsAreInTheDataFolder) {
    TempDataFolder folder;
    EXPECT_EQ(FileUtils::GetLocalFilePath("save_data.json"), (folder / "save_data.json").string());
    EXPECT_EQ(FileUtils::GetLocalFilePath("/elsewhere/x.json"), "/elsewhere/x.json");
}

TEST(FileUtils, SavingReplacesTheWholeFileAndLeavesNothingElse) {
    TempDataFolder folder;
    // The old content is far longer than the 15 new bytes, so a write that did not truncate would
    // leave x's behind.
    Write(folder / "save_data.json", std::string(1000, 'x'));
    FileUtils::SaveToFile("save_data.json", std::string_view("{\"entities\":{}}"), false);
    EXPECT_EQ(host::files::ReadAll(folder / "save_data.json"), "{\"entities\":{}}");
    // A helper file left over from the save would show up here as a second name.
    EXPECT_EQ(Files(folder.Path()), (std::set<std::string>{"save_data.json"}));

    const std::vector<std::uint8_t> bytes{0, 1, 0xFF, 0x7F};
    FileUtils::SaveToFile("raw.bin", bytes, false);
    EXPECT_EQ(FileUtils::OpenFile("raw.bin"), bytes);
}

TEST(FileUtils, ProgressiveNamesTakeTheFirstFreeCounter) {
    TempDataFolder folder;
    Write(folder / "save_data.json", "old");
    Write(folder / "save_data0000.json", "older");
    FileUtils::SaveToFile("save_data.json", std::string_view("new"), true);
    EXPECT_EQ(host::files::ReadAll(folder / "save_data0001.json"), "new");
    EXPECT_EQ(host::files::ReadAll(folder / "save_data.json"), "old");
    EXPECT_EQ(host::files::ReadAll(folder / "save_data0000.json"), "older");

    // The counter goes before the last extension; a name without a dot gets it in front, followed
    // by a dot. A free name is kept as it is.
    const struct {
        const char* name;
        const char* first;
    } cases[] = {{"a.b.c", "a.b0000.c"}, {"plain", "0000.plain"}, {"fresh.json", "fresh.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) != "fresh.json") Write(folder / c.name, "taken");
        FileUtils::SaveToFile(c.name, std::string_view("text"), true);
        EXPECT_EQ(host::files::ReadAll(folder / c.first), "text");
    }
}

TEST(FileUtils, MissingFiles) {
    TempDataFolder folder;
    EXPECT_FALSE(FileUtils::FileExists("none.json"));
    EXPECT_EQ(FileUtils::LoadFile("none.json"), "");
    EXPECT_FALSE(FileUtils::DeleteFile("none.json"));
    EXPECT_THROW(FileUtils::OpenFile("none.json"), FileError);
    // Saving does not create the missing parent folder.
    EXPECT_THROW(FileUtils::SaveToFile("no/such/folder.json", std::string_view("x"), false),
                 FileError);

    Write(folder / "here.json", "x");
    EXPECT_TRUE(FileUtils::FileExists("here.json"));
    EXPECT_TRUE(FileUtils::DeleteFile("here.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "here.json"));
    std::filesystem::create_directory(folder / "folder.json");
    EXPECT_FALSE(FileUtils::FileExists("folder.json"));
}

TEST(FileUtils, LoadFileReplacesIllFormedUtf8) {
    TempDataFolder folder;
    // The pair c3 a9 is well formed and stays; ff can't occur in UTF-8 and becomes U+FFFD, ef bf
    // bd.
    Write(folder / "text.json", "caf\xc3\xa9 \xff!");
    EXPECT_EQ(FileUtils::LoadFile("text.json"), "caf\xc3\xa9 \xef\xbf\xbd!");
}

}  // namespace
}  // namespace EntitySaveSystem::Util
