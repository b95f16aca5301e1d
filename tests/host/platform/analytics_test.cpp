/*
 * Checks that analytics reports reach disk as one JSON object per line, and that a report which
 * cannot be written costs a warning and nothing else. Each test makes a TempDataFolder first,
 * because the report calls take no path and are expected to land in that folder.
 */
#include "host/platform/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/log.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& path) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    // Each line is parsed on its own; parse throws on a blank or broken line, which fails the
    // calling test.
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

TEST(AnalyticsTest, ReportsAreAppendedAsJsonLinesInTheDataFolder) {
    testing_support::TempDataFolder folder;
    host::Analytics::GameStarted("Normal Mode");
    host::Analytics::GameFinished(0);
    // The quotes come back unchanged below only if the writer escapes them in the file.
    host::Analytics::GameStarted("Fever \"Mode\"");
    EXPECT_EQ(host::Analytics::FilePath(), folder / "analytics.jsonl");
    auto events = ReadEvents(folder / "analytics.jsonl");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "game_started");
    EXPECT_EQ(events[0]["level"], "Normal Mode");
    EXPECT_EQ(events[1]["event"], "game_finished");
    EXPECT_EQ(events[1]["score"], 0);
    EXPECT_EQ(events[2]["level"], "Fever \"Mode\"");
    EXPECT_EQ(events[0]["time"].get<std::string>().size(), 16u);  // 20261223T130405Z
}

TEST(AnalyticsTest, AReportThatCannotBeWrittenIsDroppedWithOneWarning) {
    testing_support::TempDataFolder folder;
    std::filesystem::create_directory(folder / "analytics.jsonl");  // in the way of the file
    host::LogCapture log;
    host::Analytics::GameStarted("Normal Mode");
    host::Analytics::GameFinished(0);
    // Two reports fail but one warning is expected, so the second failure has to stay silent.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
}

}  // namespace
