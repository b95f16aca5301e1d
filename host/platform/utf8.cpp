/*
 * Walks text one UTF-8 sequence at a time, to check it or to copy it with the broken parts
 * replaced. One function judges the sequence at a position; both loops skip ASCII bytes themselves
 * and call it only for the rest.
 */
#include "host/platform/utf8.h"

namespace host::utf8 {

// `at` must be below text.size(): the lead byte is read unchecked.
size_t SequenceLength(std::string_view text, size_t at, size_t* subpart) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    *subpart = 1;
    if (lead < 0x80) return 1;

    // Bounds of the second byte per lead byte (the rest are always 80..BF); this excludes
    // overlong forms, surrogates and code points above U+10FFFF.
    size_t length = 0;
    // E0 80 80 fails on low = A0 as overlong, and ED A0 80 on high = 9F as the surrogate U+D800.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }

    for (size_t i = 1; i < length; ++i) {
        // Cut-off text: E2 82 at the end returns 0 with a subpart of 2.
        if (at + i >= text.size()) return 0;
        unsigned char next = byte(at + i);
        bool fits = i == 1 ? (next >= low && next <= high) : (next >= 0x80 && next <= 0xBF);
        if (!fits) return 0;
        *subpart = i + 1;
    }
    return length;
}

bool IsValid(std::string_view text) {
    size_t subpart = 0;
    for (size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const size_t length = SequenceLength(text, at, &subpart);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

void AppendValid(std::string& out, std::string_view text) {
    size_t run = 0;  // start of the pending run of well-formed bytes
    size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        size_t subpart = 0;
        size_t length = SequenceLength(text, at, &subpart);
        if (length != 0) {
            at += length;
            continue;
        }
        // For 61 E2 82 62 this appends 61 and one replacement, then moves `at` and `run` to 3; the
        // 62 follows in the final append.
        out.append(text.substr(run, at - run));
        out.append(kReplacementCharacter);
        at += subpart;
        run = at;
    }
    out.append(text.substr(run));
}

}  // namespace host::utf8
