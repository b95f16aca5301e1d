/*
 * Tests the text editing model by itself, with no engine or widgets: keystrokes go in through
 * Apply, and the text and caret are read back. Positions and lengths count characters, not bytes,
 * which the accented letters in the cases bring out. Tables of cases cover filtering and caret
 * movement.
 */
#include "host/ui/widgets/text_editing.h"

#include <gtest/gtest.h>

#include <vector>

using host::ContentType;
using host::Key;
using host::Keystroke;
using host::TextEditing;

namespace {

Keystroke Typed(std::string_view text) {
    // The keystroke holds a view, so the characters must outlive it; the tests pass literals.
    return Keystroke{.text = text};
}
Keystroke Pressed(Key key) {
    return Keystroke{.key = key};
}

TEST(TextEditingTest, TypedTextFollowsTheContentTypeAndTheLimit) {
    struct Case {
        ContentType type;
        // 0 means no limit.
        size_t limit;
        std::vector<std::string_view> typed;
        std::string_view text;
    };
    // The filter looks at one character at a time and keeps what fits. In the integer case "-1"
    // stays, "2.5" adds 25, the later "-" is refused and "x3" adds 3, giving -1253. In the decimal
    // case the second point is dropped, so "1.5" and ".2" make 1.52.
    const Case cases[] = {
        {ContentType::Standard, 0, {"Hi ", "there"}, "Hi there"},
        {ContentType::Standard, 4, {"Hello"}, "Hell"},
        {ContentType::Standard, 3, {"é", "ü", "ñ", "x"}, "éüñ"},  // the limit counts characters
        {ContentType::Standard, 0, {"a\tb\nc"}, "abc"},           // one line
        {ContentType::IntegerNumber, 0, {"-1", "2.5", "-", "x3"}, "-1253"},
        {ContentType::DecimalNumber, 0, {"1.5", ".2", "-"}, "1.52"},
        {ContentType::DecimalNumber, 0, {"-.", "5"}, "-.5"},
    };
    for (const Case& c : cases) {
        TextEditing editing;
        editing.SetType(c.type);
        editing.SetCharacterLimit(c.limit);
        for (std::string_view typed : c.typed) editing.Apply(Typed(typed));
        EXPECT_EQ(editing.Text(), c.text) << c.typed.front();
        EXPECT_EQ(editing.CaretPosition(), editing.Length());
    }
}

TEST(TextEditingTest, KeysMoveTheCaretAndDeleteWholeCharacters) {
    TextEditing editing;
    editing.SetText("naïve");
    EXPECT_EQ(editing.CaretPosition(), 5u);
    // The steps share one editor, so each starts from the text and caret the previous one left.
    // Backspace at caret 3 removes the whole two-byte "ï" and leaves the caret at 2. Deleting at
    // either end changes nothing.
    const struct {
        Key key;
        std::string_view text;
        size_t caret;
    } steps[] = {
        {Key::Left, "naïve", 4}, {Key::Left, "naïve", 3},     {Key::Backspace, "nave", 2},
        {Key::Home, "nave", 0},  {Key::Backspace, "nave", 0}, {Key::Delete, "ave", 0},
        {Key::End, "ave", 3},    {Key::Delete, "ave", 3},     {Key::Right, "ave", 3},
    };
    for (const auto& step : steps) {
        editing.Apply(Pressed(step.key));
        EXPECT_EQ(editing.Text(), step.text) << host::KeyName(step.key);
        EXPECT_EQ(editing.CaretPosition(), step.caret) << host::KeyName(step.key);
    }
    editing.SetCaretPosition(1);
    editing.Apply(Typed("ï"));
    EXPECT_EQ(editing.Text(), "aïve");
}

TEST(TextEditingTest, ANumberTakesNothingBeforeItsSign) {
    TextEditing editing;
    editing.SetType(ContentType::IntegerNumber);
    editing.SetText("-42");
    editing.SetCaretPosition(0);
    // Apply returns false when the keystroke changed nothing. At caret 0 both a digit and a second
    // sign would land before the existing minus.
    EXPECT_FALSE(editing.Apply(Typed("7")));
    EXPECT_FALSE(editing.Apply(Typed("-")));
    // The minus is refused because it follows the 4, and the x is not a digit.
    editing.SetText("4-2x");  // set text is filtered like typed text
    EXPECT_EQ(editing.Text(), "42");
}

}  // namespace
