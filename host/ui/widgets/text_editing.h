#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/platform/input.h"

namespace host {

// What a text field accepts.
enum class ContentType : uint8_t { Standard, IntegerNumber, DecimalNumber };

// The text of a single-line field and its caret, edited by keystrokes: typed text goes in at
// the caret (filtered by the content type, up to the character limit), Backspace and Delete
// remove the character before or after it, the arrows, Home and End move it. Characters are
// Unicode code points; the caret counts them.
class TextEditing {
  public:
    const std::string& Text() const { return text_; }
    // Filtered and cut to the limit like typed text; the caret goes to the end.
    void SetText(std::string_view text);
    size_t CaretPosition() const { return caret_; }
    void SetCaretPosition(size_t position);
    size_t Length() const;

    ContentType Type() const { return type_; }
    void SetType(ContentType type) { type_ = type; }
    // 0: no limit.
    size_t CharacterLimit() const { return limit_; }
    void SetCharacterLimit(size_t limit) { limit_ = limit; }

    // Applies one keystroke; true when the text changed. Keys it has no use for change
    // nothing.
    bool Apply(const Keystroke& keystroke);
    // Inserts at the caret what the content type and the limit let in; true when any did.
    bool Insert(std::string_view utf8);

  private:
    bool Accepts(char32_t c) const;
    size_t ByteOffset(size_t position) const;

    std::string text_;
    size_t caret_ = 0;
    size_t limit_ = 0;
    ContentType type_ = ContentType::Standard;
};

}  // namespace host
