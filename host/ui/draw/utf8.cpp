/*
 * Reads and writes single code points as UTF-8. The reader takes length and first bits from the
 * lead byte, adds six bits per following byte, and moves on at least one byte whatever it finds,
 * so a loop over bad text ends.
 */
#include "host/ui/draw/utf8.h"

namespace host {

uint32_t NextCodepoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    // `at` must be inside the text; there is no check for the end.
    const uint8_t lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    uint32_t codepoint = 0;
    uint32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codepoint = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codepoint = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codepoint = lead & 0x07u;
        smallest = 0x10000;
    }
    // Length 0 is a byte that cannot lead, such as a stray continuation byte; the other test
    // catches a sequence cut off by the end.
    if (length == 0 || at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return kReplacementCharacter;
    }
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byte(at + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacementCharacter;
        }
        // E2 82 AC goes 0x2, 0x82, 0x20AC.
        codepoint = (codepoint << 6) | (next & 0x3Fu);
    }
    // Turns down overlong forms (C0 80 would be 0, below 0x80), surrogates and values past
    // Unicode's end.
    if (codepoint < smallest || codepoint > 0x10FFFF ||
        (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        ++at;
        return kReplacementCharacter;
    }
    at += static_cast<size_t>(length);
    return codepoint;
}

// Does not check the value: surrogates are written like other code points.
void AppendUtf8(std::string& text, uint32_t codepoint) {
    const auto put = [&](uint32_t byte) { text.push_back(static_cast<char>(byte)); };
    if (codepoint < 0x80) {
        put(codepoint);
    } else if (codepoint < 0x800) {
        put(0xC0 | (codepoint >> 6));
        put(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        put(0xE0 | (codepoint >> 12));
        put(0x80 | ((codepoint >> 6) & 0x3F));
        put(0x80 | (codepoint & 0x3F));
    } else {
        put(0xF0 | (codepoint >> 18));
        put(0x80 | ((codepoint >> 12) & 0x3F));
        put(0x80 | ((codepoint >> 6) & 0x3F));
        put(0x80 | (codepoint & 0x3F));
    }
}

}  // namespace host
