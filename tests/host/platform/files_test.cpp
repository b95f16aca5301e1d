#include <chrono>

#include <gtest/gtest.h>

#include "host/platform/files.h"

// The timestamp is right past 2038 too, where a 32-bit time_t would wrap.
TEST(FilesTest, UtcTimestampNamesTheMomentInUtc) {
    using namespace std::chrono;
    const struct {
        sys_seconds at;
        const char* text;
    } cases[] = {
        {sys_days{1970y / 1 / 1}, "19700101T000000Z"},
        {sys_days{2026y / 12 / 23} + 13h + 4min + 5s, "20261223T130405Z"},
        {sys_days{2038y / 1 / 19} + 3h + 14min + 8s, "20380119T031408Z"},
        {sys_days{2040y / 2 / 29} + 23h + 59min + 59s, "20400229T235959Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(host::files::UtcTimestamp(c.at), c.text);
    EXPECT_EQ(host::files::UtcTimestamp().size(), 16u);
}
