/*
 * Appends JSON text to a string the caller owns: numbers, escaped strings, whole JSON values and
 * the slots of a saved record. The two entry points for values pick a writer by the held type, and
 * nested arrays and objects recurse through AppendJson. Numbers are formatted in small stack
 * buffers, and strings are copied in long runs that stop only where a byte needs an escape or a
 * repair. The output has no spaces or line breaks between tokens.
 */
#include "save/document/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "host/platform/utf8.h"

namespace EntitySaveSystem::Util {
namespace {

template <class Number>
void AppendShortest(std::string& out, Number value) {
    // JSON has no text for infinity or NaN, so such a value reads back as null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Room for the text and ".0", written in place.
    char text[34];
    // The shortest form of a double takes at most 24 characters, so 32 always suffice and two stay
    // free for the suffix. 3.0 comes out as "3" and is completed to "3.0"; 100000.0 comes out as
    // "1e+05" and is left alone.
    char* end = std::to_chars(text, text + 32, value).ptr;
    // Plain digits would read back as an integer; anything with '.' or an exponent already
    // reads as a fraction.
    if (std::none_of(text, end, [](char c) { return c == '.' || c == 'e'; })) {
        *end++ = '.';
        *end++ = '0';
    }
    out.append(text, end);
}

void AppendEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.append(escape, sizeof escape);
        }
    }
}

// Bytes copied as they are: printable ASCII other than the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    // 0x7F counts as plain too; JSON does not ask for it to be escaped.
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Whether none of the eight bytes needs attention, tested on all of them at once: a byte below
// 0x20, at or above 0x80, or equal to the quote or the backslash.
bool AllPlain(const char* bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHigh = 0x8080808080808080;
    std::uint64_t word;
    // memcpy, because the text may start at any address. The caller makes sure that eight bytes
    // are there.
    std::memcpy(&word, bytes, sizeof word);
    // Subtracting one from a zero byte borrows and sets its high bit; ~w drops bytes that had that
    // bit before. The borrow can also mark a 0x01 in the next higher byte, but only when there is
    // a real zero below it, so the answer for the whole word stays right.
    const auto hasZero = [](std::uint64_t w) { return (w - kOnes) & ~w & kHigh; };
    // The same trick with 0x20: a newline, 0x0A, wraps to 0xEA and shows its high bit, while 'A',
    // 0x41, becomes 0x21 and does not.
    const std::uint64_t below = (word - kOnes * 0x20) & ~word & kHigh;
    // XOR with a repeated character turns exactly the bytes equal to it into zero, which hasZero
    // then finds.
    return ((word & kHigh) | below | hasZero(word ^ (kOnes * '"')) |
            hasZero(word ^ (kOnes * '\\'))) == 0;
}

}  // namespace

void AppendInteger(std::string& out, std::int64_t value) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void AppendFloat(std::string& out, float value) {
    AppendShortest(out, value);
}

void AppendDouble(std::string& out, double value) {
    AppendShortest(out, value);
}

// Bytes from `run` up to `at` are accepted but not yet copied. For a"b the scan stops at the
// quote, copies a, appends the escape, and the b follows with the final copy.
void AppendString(std::string& out, std::string_view text) {
    out.push_back('"');
    size_t run = 0;  // start of the bytes not yet copied
    size_t at = 0;
    while (at < text.size()) {
        // Ids and keys are plain ASCII: skip such bytes eight at a time, then one at a time.
        while (at + 8 <= text.size() && AllPlain(text.data() + at)) at += 8;
        while (at < text.size() && kPlain[static_cast<unsigned char>(text[at])]) ++at;
        if (at == text.size()) break;
        auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            size_t subpart = 0;
            // A valid sequence just extends the run. For an invalid one the length is 0, and its
            // `subpart` bytes are replaced by a single replacement character, so the written text
            // stays valid UTF-8.
            if (size_t length = host::utf8::SequenceLength(text, at, &subpart)) {
                at += length;
                continue;
            }
            out.append(text.substr(run, at - run));
            out.append(host::utf8::kReplacementCharacter);
            at += subpart;
        } else {
            out.append(text.substr(run, at - run));
            AppendEscape(out, c);
            ++at;
        }
        // Must follow every replacement or escape, or the bytes just handled would be copied a
        // second time.
        run = at;
    }
    out.append(text.substr(run));
    out.push_back('"');
}

void AppendJson(std::string& out, const nlohmann::ordered_json& value) {
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Type::null:
            out += "null";
            return;
        case Type::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case Type::number_integer:
            AppendInteger(out, value.get<std::int64_t>());
            return;
        // Not passed to AppendInteger: values above the signed maximum would come out negative.
        // The largest has 20 digits, so the buffer is ample.
        case Type::number_unsigned: {
            char text[24];
            out.append(text,
                       std::to_chars(text, text + sizeof text, value.get<std::uint64_t>()).ptr);
            return;
        }
        case Type::number_float:
            AppendDouble(out, value.get<double>());
            return;
        case Type::string:
            AppendString(out, value.get_ref<const std::string&>());
            return;
        case Type::array: {
            out.push_back('[');
            bool first = true;
            for (const auto& item : value) {
                if (!first) out.push_back(',');
                first = false;
                AppendJson(out, item);
            }
            out.push_back(']');
            return;
        }
        case Type::object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [name, item] : value.items()) {
                if (!first) out.push_back(',');
                first = false;
                AppendString(out, name);
                out.push_back(':');
                AppendJson(out, item);
            }
            out.push_back('}');
            return;
        }
        default:
            out += value.dump();
            return;  // binary and discarded never come from text
    }
}

// The branch is chosen by the exact held type at compile time. The width of a number is not
// stored: an int reads back as a 64-bit integer and a float as a double.
void AppendSavedValue(std::string& out, const SavedValue& value) {
    std::visit(
        [&](const auto& held) {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::nullptr_t>) {
                out += "null";
            } else if constexpr (std::is_same_v<H, bool>) {
                out += held ? "true" : "false";
            } else if constexpr (std::is_same_v<H, int> || std::is_same_v<H, std::int64_t>) {
                AppendInteger(out, held);
            } else if constexpr (std::is_same_v<H, float>) {
                AppendFloat(out, held);
            } else if constexpr (std::is_same_v<H, double>) {
                AppendDouble(out, held);
            } else if constexpr (std::is_same_v<H, std::string>) {
                AppendString(out, held);
            } else {
                // What is left is a value kept as JSON, such as an array, an object or a very
                // large unsigned number.
                AppendJson(out, held);
            }
        },
        value);
}

std::string WriteJsonText(const nlohmann::ordered_json& value) {
    std::string out;
    AppendJson(out, value);
    return out;
}

}  // namespace EntitySaveSystem::Util
