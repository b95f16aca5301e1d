/*
 * Checks that a captured debug dump holds the frame time, the active scene's objects with their
 * component fields, and a section registered under a name.
 */
#include "host/core/debug_dump.h"

#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "tests/support/step_log.h"

TEST(DebugDumpTest, HoldsTheScenesAndEveryServiceSection) {
    host::Engine engine;
    engine.CreateObject("Player").Add<testing_support::Probe>().tag = "hero";
    engine.Frame();
    host::DebugDump::AddSection("counter", [] { return host::Json{{"taps", 3}}; });
    const host::Json dump = host::DebugDump::Capture();
    host::DebugDump::RemoveSection("counter");
    EXPECT_EQ(dump["time"]["frameCount"], 1);
    EXPECT_EQ(dump["services"]["counter"]["taps"], 3);
    const host::Json& player = dump["activeScene"]["objects"][0];
    EXPECT_EQ(player["name"], "Player");
    // Index 0 is the object's transform, so the first component added comes at 1.
    EXPECT_EQ(player["components"][1]["type"], "Probe");
    EXPECT_EQ(player["components"][1]["tag"], "hero");
}
