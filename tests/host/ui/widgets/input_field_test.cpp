/*
 * Drives a text field through queued text, keys and taps, and checks its text, editing state and
 * events. The fixture puts a text label and a hint inside a box that carries the field, then logs
 * the four events as strings in one list, so a test can compare their order as well as their
 * contents. Input takes effect when a frame runs, which the helpers do after queueing.
 */
#include "host/ui/widgets/input_field.h"

#include <gtest/gtest.h>

#include "host/ui/label.h"
#include "tests/host/ui/events/pointer_test_support.h"

namespace {

struct InputFieldTest : ui_testing::PointerTest {
    host::Image& box = Panel("Name", *canvas, {100, 100}, {600, 80});
    host::Label& label = Box("Text", box, {0, 0}, {600, 80}).Owner().Add<host::Label>();
    host::Label& hint = Box("Hint", box, {0, 0}, {600, 80}).Owner().Add<host::Label>();
    host::InputField& field = box.Owner().Add<host::InputField>();

    InputFieldTest() {
        // Both labels cover the whole box. Taking them out of raycasts lets a tap land on the box,
        // which holds the field.
        label.SetRaycastTarget(false);
        hint.SetRaycastTarget(false);
        hint.SetText("Your name");
        field.textLabel = &label;
        field.placeholder = &hint;
        field.SetTextWithoutNotify("");
        // The listener keeps the bare pointer, which is fine for the string literals passed here
        // but not for a temporary string.
        const auto record = [this](const char* what) {
            return [this, what](std::string text) { log.push_back(what + (": " + text)); };
        };
        field.onStartEdit.AddListener(this, record("start"));
        field.onValueChanged.AddListener(this, record("change"));
        field.onSubmit.AddListener(this, record("submit"));
        field.onEndEdit.AddListener(this, record("end"));
    }
    void Type(std::string_view text) {
        In().QueueText(text);
        Frame();
    }
    void Key(host::Key key) {
        // Press and release are queued before the same frame, so the field must see a key that is
        // already up when the frame ends.
        In().QueueKey(key, true);
        In().QueueKey(key, false);
        Frame();
    }
};

TEST_F(InputFieldTest, ATapStartsEditingAndEnterSubmits) {
    EXPECT_TRUE(hint.Enabled());
    Type("ignored");  // not editing yet
    Tap({300, 140});
    ASSERT_TRUE(field.IsEditing());
    EXPECT_EQ(events->Selected(), &box.Owner());
    // Text queued as one piece gives one change event, not one per character: the log has "change:
    // Ann" and no "change: A".
    Type("Ann");
    Key(host::Key::Backspace);
    Type("a");
    EXPECT_EQ(label.Text(), "Ana");
    EXPECT_FALSE(hint.Enabled());
    Key(host::Key::Enter);
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(events->Selected(), nullptr);
    // Enter submits first and ends editing second. The text typed before the tap left no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"start: ", "change: Ann", "change: An", "change: Ana",
                                             "submit: Ana", "end: Ana"}));
}

TEST_F(InputFieldTest, TheCharacterLimitAndContentTypeHoldWhileTyping) {
    field.SetCharacterLimit(4);
    field.SetContentType(host::ContentType::IntegerNumber);
    Tap({300, 140});
    // The rejected "a" does not count towards the limit of 4, so "1234" fits and the later "5" is
    // dropped.
    Type("12a34");
    Type("5");
    EXPECT_EQ(field.Text(), "1234");
    EXPECT_EQ(field.CaretPosition(), 4u);
}

TEST_F(InputFieldTest, EscapePutsTheTextBackAndAPressElsewhereEndsEditing) {
    field.SetText("Bo");
    Tap({300, 140});
    Type("b");
    // Typing had made it "Bob"; Escape returns to the text held when editing started.
    Key(host::Key::Escape);
    EXPECT_EQ(field.Text(), "Bo");
    EXPECT_FALSE(field.IsEditing());

    Tap({300, 140});
    Type("!");
    // Drops the entries of both edits so far, so that the check below shows the press elsewhere
    // gives an end event and no submit.
    log.clear();
    Tap({900, 1500});  // on nothing
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(log, (std::vector<std::string>{"end: Bo!"}));
    Type("x");
    EXPECT_EQ(field.Text(), "Bo!");
}

TEST_F(InputFieldTest, ADisabledFieldStopsEditing) {
    Tap({300, 140});
    field.SetEnabled(false);
    // Checked without running a frame: disabling ends editing at once.
    EXPECT_FALSE(field.IsEditing());
    Tap({300, 140});
    EXPECT_FALSE(field.IsEditing());
}

}  // namespace
