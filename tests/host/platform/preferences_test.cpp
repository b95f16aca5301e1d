/*
 * Tests the preferences store, which answers from memory while a writer thread saves changes to
 * preferences.json in the data folder. Flush waits for the outcome of the write and returns its
 * error, and Reload makes later reads come from disk, so the two in that order prove that a value
 * was stored. Other tests damage or block the file and check what is kept, what is logged and how
 * often. Most reads pass a default that differs from the stored value, so a lost value can't pass
 * unnoticed.
 */
#include "host/platform/preferences.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "host/core/log.h"
#include "host/platform/data_folder.h"
#include "tests/support/temp_folder.h"

namespace prefs = host::Preferences;
using testing_support::TempDataFolder;

namespace {

std::vector<std::string> KeptAside(const TempDataFolder& folder) {
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("preferences.corrupt-")) kept.push_back(name);
    }
    return kept;
}

// A missing or unreadable file gives "(none)", which no expected JSON text equals.
std::string FileText(const TempDataFolder& folder) {
    return host::files::ReadAll(folder / "preferences.json").value_or("(none)");
}

// The writer thread logs its own failures; waits for it to have said something.
void WaitForLines(const host::LogCapture& log, size_t lines) {
    // Gives up after 2000 sleeps of 1 ms, about two seconds, and returns either way; the caller's
    // own checks decide whether the lines came.
    for (int i = 0; i < 2000 && log.Lines().size() < lines; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(PreferencesTest, ValuesSurviveARestartOfTheProcess) {
    TempDataFolder folder;
    // A child process writes and exits; this one reads what it left.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must flush before it leaves, since _exit waits for no writer thread. _exit also
    // skips destructors, so the child does not destroy the folder object that the parent still
    // uses.
    if (child == 0) {
        prefs::SetInt("haptics", 0);
        prefs::SetString("save_data", "{\"entities\":{}}");
        prefs::SetInt("count", 41);
        prefs::SetInt("count", 42);
        ::_exit(prefs::Flush() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Makes the parent read the file the child wrote.
    prefs::Reload();
    EXPECT_EQ(prefs::GetInt("haptics", 1), 0);
    EXPECT_EQ(prefs::GetInt("count"), 42);
    EXPECT_EQ(prefs::GetString("save_data"), "{\"entities\":{}}");
    EXPECT_FALSE(prefs::HasKey("missing"));
    EXPECT_EQ(prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(prefs::GetInt("save_data", 5), 5);  // a string is no int
    EXPECT_EQ(prefs::FindString("count"), std::nullopt);
}

TEST(PreferencesTest, ChangesFromManyThreadsAllReachTheFile) {
    TempDataFolder folder;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread has its own key, so whatever the interleaving, the last value of each must
        // be 199.
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) prefs::SetInt("t" + std::to_string(t), i);
        });
    }
    // Joining first makes sure every change has been handed over before Flush is asked to write
    // them.
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(prefs::Flush());
    prefs::Reload();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(prefs::GetInt("t" + std::to_string(t)), 199);
}

TEST(PreferencesTest, AnUnparsableFileIsKeptAsideWithOneWarningAndTheNextWriteLasts) {
    // Well-formed JSON, but nested 60,000 levels deep; the store is expected to treat it like a
    // broken file.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    for (const std::string& garbage :
         {std::string("{\"haptics\": 1, \"save_da"), std::string("\x01\xff garbage"),
          std::string("[1, 2]"), std::string(), "{\"haptics\":" + deep + "}"}) {
        // The trace is cut to 40 characters because the nested case is over 120,000 long.
        SCOPED_TRACE(garbage.substr(0, 40));
        TempDataFolder folder;
        std::ofstream(folder / "preferences.json") << garbage;
        host::LogCapture log;
        // Two of the texts name this key, yet nothing is taken from a file that fails as a whole.
        EXPECT_FALSE(prefs::HasKey("haptics"));
        prefs::SetInt("haptics", 0);
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
        prefs::Reload();
        EXPECT_EQ(prefs::GetInt("haptics", 1), 0);
        const auto kept = KeptAside(folder);
        ASSERT_EQ(kept.size(), 1u);
        // The bytes are kept exactly, even when the file was empty.
        EXPECT_EQ(host::files::ReadAll(folder / kept[0]), garbage);
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
    }
}

// A store in a folder that cannot hold files: every change is kept in memory, one error line
// says why it is not written, and Flush gives the same reason to its caller.
TEST(PreferencesTest, AWriteThatFailsIsReportedOnceAndTheValuesStayInMemory) {
    TempDataFolder folder;
    std::ofstream(folder / "a-file") << "x";
    // a-file is a regular file, so no folder can be made beneath it and every write fails.
    host::DataFolder::Set(folder / "a-file" / "data");
    prefs::Reload();
    host::LogCapture log;
    prefs::SetInt("haptics", 0);
    prefs::SetInt("haptics", 1);
    // The errors come from another thread, so the test has to wait before counting them.
    WaitForLines(log, 2);
    ASSERT_EQ(log.Texts(host::LogLevel::Error).size(), 2u);  // the folder, then the write
    EXPECT_TRUE(log.Texts(host::LogLevel::Error)[1].starts_with("Preferences not saved: "));
    EXPECT_EQ(prefs::GetInt("haptics"), 1);
    const host::files::IoError error = prefs::Flush();
    EXPECT_NE(error.text.find("preferences.json"), std::string::npos) << error.text;
    // Flush hands the reason to its caller and adds no third line to the log.
    EXPECT_EQ(log.Texts(host::LogLevel::Error).size(), 2u);
}

// A file that exists but cannot be read must not be taken for an empty one: the first write
// would replace the haptics switch and the stored save document.
TEST(PreferencesTest, AFileThatCannotBeReadIsNeverWrittenOverAndIsReadAgainLater) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"a folder in its place",
         [](const auto& file) { std::filesystem::create_directory(file); }},
        {"an I/O error",
         [](const auto& file) { std::filesystem::create_symlink("/proc/self/mem", file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        const auto file = folder / "preferences.json";
        c.make(file);
        host::LogCapture log;
        EXPECT_EQ(prefs::GetInt("haptics", 1), 1);
        EXPECT_TRUE(prefs::ReadError());
        // The change is held in memory and answers reads at once, although it cannot be written
        // yet.
        prefs::SetInt("haptics", 0);  // the player switched haptics off
        EXPECT_EQ(prefs::GetInt("haptics", 1), 0);
        EXPECT_TRUE(prefs::Flush());
        // The link is tested first because is_directory follows links. Renaming a new file over
        // the path would have replaced the link, so its survival shows that no write took place.
        EXPECT_TRUE(std::filesystem::is_symlink(file) || std::filesystem::is_directory(file));
        ASSERT_EQ(log.Count(host::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Texts(host::LogLevel::Error)[0].starts_with("Preferences: cannot read "));

        // The disk is back, with the file as it was stored.
        std::filesystem::remove(file);
        std::ofstream(file) << R"({"haptics":1,"save_data":"{\"entities\":{}}"})";
        prefs::SetInt("sound", 1);
        EXPECT_FALSE(prefs::Flush());
        // Pending changes are laid over what the new read finds: haptics goes from the stored 1 to
        // 0, save_data survives from disk, and sound is added.
        EXPECT_EQ(FileText(folder), R"({"haptics":0,"save_data":"{\"entities\":{}}","sound":1})");
        EXPECT_FALSE(prefs::ReadError());
        EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);
    }
}

TEST(PreferencesTest, AStringThatIsNotUtf8IsRefusedAndTheStoreStaysWritable) {
    TempDataFolder folder;
    host::LogCapture log;
    // The byte 0xff never occurs in UTF-8. The value is refused when it is set, so it cannot make
    // a later write of the whole store fail.
    EXPECT_FALSE(prefs::SetString("name", "bad\xff"));
    EXPECT_EQ(
        log.Texts(host::LogLevel::Error),
        std::vector<std::string>{
            "Preferences: the value given for \"name\" is not UTF-8 text; it is not stored."});
    EXPECT_FALSE(prefs::HasKey("name"));
    // True means failure here, the reverse of SetString. The value is a lead byte without the byte
    // that must follow it.
    EXPECT_TRUE(prefs::SetStringAndFlush("save_data", "\xc3"));
    EXPECT_TRUE(prefs::SetString("name", "caf\xc3\xa9"));
    prefs::SetInt("haptics", 0);
    EXPECT_FALSE(prefs::Flush());
    prefs::Reload();
    EXPECT_EQ(prefs::GetString("name"), "caf\xc3\xa9");
    EXPECT_EQ(prefs::GetInt("haptics", 1), 0);
    EXPECT_FALSE(prefs::HasKey("save_data"));
}

// {"haptics":4294967297} must not read as 1 (on): any value but 1 means off.
TEST(PreferencesTest, IntegersOutsideTheIntRangeReadAsTheDefaultWithOneWarning) {
    TempDataFolder folder;
    std::ofstream(folder / "preferences.json")
        << R"({"haptics":4294967297,"below":-2147483649,"edge":-2147483648,"max":2147483647})";
    host::LogCapture log;
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1.
    EXPECT_EQ(prefs::GetInt("haptics", 7), 7);
    EXPECT_EQ(prefs::GetInt("haptics", 7), 7);
    EXPECT_EQ(prefs::GetInt("below", 3), 3);
    // Written as a subtraction because 2147483648 does not fit in an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(prefs::GetInt("edge"), -2147483647 - 1);
    EXPECT_EQ(prefs::GetInt("max"), 2147483647);
    const auto warnings = log.Texts(host::LogLevel::Warning);
    // One warning per key, not per read: haptics was read twice and below once.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0],
              "Preferences: \"haptics\" holds 4294967297, outside the int range; it reads as 7.");
}

TEST(PreferencesTest, ACorruptFileGivesWayToTheNewestGoodBackup) {
    TempDataFolder folder;
    prefs::SetInt("haptics", 1);
    // Flushing between the two changes forces two separate writes. Otherwise both could be saved
    // together and there would be no older version in backup 2.
    EXPECT_FALSE(prefs::Flush());
    prefs::SetInt("haptics", 0);
    EXPECT_FALSE(prefs::Flush());
    prefs::Reload();
    EXPECT_EQ(host::files::ReadAll(folder / "preferences.bak-2.json"), R"({"haptics":1})");

    std::ofstream(folder / "preferences.json", std::ios::trunc) << "{\"hap";
    host::LogCapture log;
    // Only backup 1 holds 0; backup 2 and the default both give 1, so this shows which source was
    // used.
    EXPECT_EQ(prefs::GetInt("haptics", 1), 0);
    const auto warnings = log.Texts(host::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].ends_with(" and the preferences go on from preferences.bak-1.json."))
        << warnings[0];
    EXPECT_EQ(KeptAside(folder).size(), 1u);
    EXPECT_FALSE(prefs::Flush());  // the file itself is whole again
    EXPECT_EQ(FileText(folder), R"({"haptics":0})");
}

TEST(PreferencesTest, RenameKeyMovesAValueOfAnyKind) {
    TempDataFolder folder;
    std::ofstream(folder / "preferences.json") << R"({"save_data":[1,{"a":2}],"other":3})";
    prefs::RenameKey("save_data", "save_data.corrupt-1");
    // Renaming a key that does not exist does nothing; "anything" must not appear in the file.
    prefs::RenameKey("missing", "anything");
    EXPECT_FALSE(prefs::Flush());
    EXPECT_EQ(FileText(folder), R"({"other":3,"save_data.corrupt-1":[1,{"a":2}]})");
}

}  // namespace
