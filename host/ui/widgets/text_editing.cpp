/*
 * Edits a UTF-8 string by code point. The caret counts code points, and ByteOffset turns it into a
 * byte index wherever text is inserted or erased. SetText and typed text both pass through Insert,
 * which decodes, filters and re-encodes one code point at a time, so a malformed sequence is at
 * most stored as U+FFFD. The caret stays between 0 and Length().
 */
#include "host/ui/widgets/text_editing.h"

#include <algorithm>

namespace host {

namespace {

// Continuation bytes have the top bits 10; counting the bytes that do not is how Length counts
// code points.
bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The code point at `at`, moving `at` past it; a malformed sequence reads as U+FFFD.
char32_t Decode(std::string_view s, size_t& at) {
    const auto lead = static_cast<unsigned char>(s[at++]);
    const int length = lead < 0x80             ? 1
                       : (lead & 0xE0) == 0xC0 ? 2
                       : (lead & 0xF0) == 0xE0 ? 3
                       : (lead & 0xF8) == 0xF0 ? 4
                                               : 0;
    if (length == 1) return lead;
    if (length == 0) return U'\uFFFD';
    // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
    char32_t c = lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence is not consumed, so the next call reads it as a start
        // of its own.
        if (at >= s.size() || !IsContinuation(s[at])) return U'\uFFFD';
        c = (c << 6) | (static_cast<unsigned char>(s[at++]) & 0x3Fu);
    }
    return c;
}

void Encode(char32_t c, std::string& out) {
    const auto byte = [&](char32_t b) { out += static_cast<char>(b); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

}  // namespace

size_t TextEditing::Length() const {
    return static_cast<size_t>(
        std::count_if(text_.begin(), text_.end(), [](char c) { return !IsContinuation(c); }));
}

// A position past the end gives the size of the text. In "aé", positions 1 and 2 give bytes 1 and
// 3.
size_t TextEditing::ByteOffset(size_t position) const {
    size_t at = 0;
    for (size_t i = 0; i < position && at < text_.size(); ++i) {
        ++at;
        while (at < text_.size() && IsContinuation(text_[at])) ++at;
    }
    return at;
}

void TextEditing::SetText(std::string_view text) {
    text_.clear();
    caret_ = 0;
    Insert(text);
}

void TextEditing::SetCaretPosition(size_t position) {
    caret_ = std::min(position, Length());
}

bool TextEditing::Accepts(char32_t c) const {
    // One line, no control characters.
    if (c < 0x20 || c == 0x7F) return false;
    if (type_ == ContentType::Standard) return true;
    // Numbers: nothing goes in front of a minus sign, which only leads.
    if (caret_ == 0 && text_.starts_with('-')) return false;
    // A text that already starts with a minus was refused at caret 0 just above, so a second one
    // cannot get in front.
    if (c == U'-') return caret_ == 0;
    if (c == U'.' && type_ == ContentType::DecimalNumber) {
        return text_.find('.') == std::string::npos;
    }
    return IsDigit(c);
}

bool TextEditing::Insert(std::string_view utf8) {
    bool changed = false;
    size_t length = Length();
    std::string encoded;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = Decode(utf8, at);
        // Tested with >= because the limit may have been lowered below the present length;
        // existing text is then kept, but nothing is added.
        if (limit_ > 0 && length >= limit_) break;
        // A refused character is skipped and the rest still goes in. Each is judged against the
        // text built so far: "1.2.3" pasted into an empty decimal field becomes "1.23".
        if (!Accepts(c)) continue;
        encoded.clear();
        Encode(c, encoded);
        text_.insert(ByteOffset(caret_), encoded);
        ++caret_;
        ++length;
        changed = true;
    }
    return changed;
}

bool TextEditing::Apply(const Keystroke& keystroke) {
    if (keystroke.key == Key::None) return Insert(keystroke.text);
    const size_t length = Length();
    switch (keystroke.key) {
        case Key::Backspace:
            if (caret_ == 0) return false;
            --caret_;
            // Having stepped back, Backspace is a Delete at the new caret: in "abc" with the caret
            // at 2, it moves to 1 and removes "b".
            [[fallthrough]];
        case Key::Delete: {
            if (caret_ >= length) return false;
            const size_t from = ByteOffset(caret_);
            text_.erase(from, ByteOffset(caret_ + 1) - from);
            return true;
        }
        case Key::Left:
            if (caret_ > 0) --caret_;
            // The result reports changes to the text only, so caret moves return false.
            return false;
        case Key::Right:
            caret_ = std::min(caret_ + 1, length);
            return false;
        case Key::Home:
            caret_ = 0;
            return false;
        case Key::End:
            caret_ = length;
            return false;
        default:
            return false;
    }
}

}  // namespace host
