/*
 * Exercises a set of named flags that decides what is allowed, along with its saved copy and its
 * change event. The tests alter the set, ask whether a name passes, and count events to tell
 * announced changes from silent ones.
 */
#include "feedback/interface_manager.h"

#include <gtest/gtest.h>

#include "host/core/engine.h"

namespace {
struct InterfaceManagerTest : ::testing::Test {
    InterfaceManagerTest() {
        flags.OnUpdateState.Add(this, [&](host::Object* sender, const host::EventArgs&) {
            EXPECT_EQ(sender, &flags);
            ++updates;
        });
    }
    // Declared before the flags so that an engine exists when the instance is fetched. Both are
    // ready when the constructor body subscribes.
    host::Engine engine;
    InterfaceManager& flags = *InterfaceManager::Instance();
    int updates = 0;
};
}  // namespace

TEST_F(InterfaceManagerTest, NoneAndEmptyAreAlwaysAllowedOtherFlagsOnlyWhenOn) {
    EXPECT_TRUE(flags.Can(InterfaceManager::NONE));
    EXPECT_TRUE(flags.Can(""));
    EXPECT_TRUE(flags.Can(nullptr));
    EXPECT_FALSE(flags.Can(InterfaceManager::MAIN));
    flags.SetFlags(InterfaceManager::MAIN, true);
    EXPECT_TRUE(flags.Can("MAIN"));
    EXPECT_FALSE(flags.Can("main"));  // names compare exactly
    flags.SetFlags("MAIN", false);
    flags.SetFlags("MAIN", false);  // no change, still announced
    EXPECT_FALSE(flags.Can("MAIN"));
    // One announcement for each SetFlags call, including the repeated one; the queries add none.
    EXPECT_EQ(updates, 3);
}

TEST_F(InterfaceManagerTest, SaveAndRestoreBringTheSetBackSilently) {
    flags.SetFlags(InterfaceManager::STAT_ENERGY, true);
    // The saved copy holds just the energy flag, so the flag set after it must vanish on restore.
    flags.SaveFlags();
    flags.SetFlags(InterfaceManager::MAIN, true);
    flags.RestoreFlags();
    EXPECT_TRUE(flags.Can(InterfaceManager::STAT_ENERGY));
    EXPECT_FALSE(flags.Can(InterfaceManager::MAIN));
    EXPECT_EQ(updates, 2);  // the two SetFlags only
}

TEST_F(InterfaceManagerTest, ReplaceFlagsRefillsFromAnotherSetButIgnoresItsOwn) {
    flags.SetFlags(InterfaceManager::MAIN, true);
    updates = 0;
    // The contents are equal but the set is another one, and that is still announced. The silence
    // of the next call therefore comes from passing the manager's own set, not from equal
    // contents.
    flags.ReplaceFlags(InterfaceManager::FlagSet{"MAIN"});
    EXPECT_EQ(updates, 1);
    flags.ReplaceFlags(flags.Flags());
    EXPECT_EQ(updates, 1);
    flags.ReplaceFlags({"CANVAS_MAIN", "STAT_HYGIENE"});
    // The old flag is gone because the new set replaces the contents and does not merge with them.
    EXPECT_FALSE(flags.Can("MAIN"));
    EXPECT_TRUE(flags.Can("STAT_HYGIENE"));
    EXPECT_EQ(updates, 2);
}
