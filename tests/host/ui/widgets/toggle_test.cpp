/*
 * Clicks toggles, alone and in a group, and checks their state, their check mark and the order of
 * their change events. Toggles are built on demand as boxes at a given x and log into one shared
 * list, so events from several toggles can be compared in sequence.
 */
#include "host/ui/widgets/toggle.h"

#include <gtest/gtest.h>

#include "host/ui/widgets/toggle_group.h"
#include "tests/host/ui/events/pointer_test_support.h"

namespace {

struct ToggleTest : ui_testing::PointerTest {
    std::vector<std::string> changes;

    // A toggle box at x, with a check mark inside it.
    host::Toggle& MakeToggle(const std::string& name, float x) {
        auto& box = Panel(name, *canvas, {x, 100}, {100, 100});
        auto& mark = Panel(name + "Mark", box, {25, 25}, {50, 50});
        auto& toggle = box.Owner().Add<host::Toggle>();
        toggle.SetCheckMark(&mark);
        // The name is captured by copy, because the listener outlives this call's reference to it.
        toggle.onValueChanged.AddListener(
            &toggle, [this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }
    static bool MarkShown(const host::Toggle& toggle) { return toggle.CheckMark()->Enabled(); }
};

TEST_F(ToggleTest, AClickFlipsItAndTheMarkFollows) {
    auto& toggle = MakeToggle("Sound", 100);
    EXPECT_FALSE(MarkShown(toggle));
    Tap({150, 150});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(MarkShown(toggle));
    Tap({150, 150});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"Sound on", "Sound off"}));
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(MarkShown(toggle));
    // The mark followed the silent change, but the log still has the two entries from the taps.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
    auto& group = canvas->Owner().Add<host::ToggleGroup>();
    host::Toggle* toggles[3] = {&MakeToggle("A", 100), &MakeToggle("B", 300),
                                &MakeToggle("C", 500)};
    // Joining happens before the first frame, when the group picks its starting toggle.
    for (auto* t : toggles) t->SetGroup(&group);
    Frame();  // the group starts with its first toggle on
    EXPECT_TRUE(toggles[0]->IsOn());
    // Leaves out whatever the group's start reported.
    changes.clear();

    Tap({350, 150});
    // The old toggle is switched off, and says so, before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"A off", "B on"}));
    Tap({350, 150});  // the last one on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    // The second tap on B must not switch it off, since the group does not yet allow having none
    // on.
    EXPECT_EQ(group.ActiveToggles(), (std::vector<host::Toggle*>{toggles[1]}));

    group.SetAllowSwitchOff(true);
    Tap({350, 150});
    EXPECT_FALSE(group.AnyTogglesOn());

    // A toggle that leaves the group is on its own again.
    toggles[2]->SetIsOn(true);
    // C is on when it leaves, so switching A on no longer turns it off, and the group lists A
    // alone.
    toggles[2]->SetGroup(nullptr);
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<host::Toggle*>{toggles[0]}));
}

}  // namespace
