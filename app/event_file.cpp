/*
 * Turns game events into lines of JSON and writes them to a file. Write stamps an event with the
 * frame and time last given to SetClock, so the clock has to be set before the frame's events
 * arrive. The formatting helpers append to a string and need no open file; without one, Write does
 * nothing.
 */
#include "app/event_file.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "host/core/log.h"

namespace {

// Without a precision, to_chars gives the shortest text that reads back as the same value,
// whatever the locale: 0.2 stays 0.2. The buffer has room for any 64-bit integer or double.
void AppendNumber(std::string& out, auto value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte from 0x80 up is negative and would pass the test for
        // control characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendValue(std::string& out, const host::EventField& field) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // Tested before the numbers because to_chars does not take a bool.
            if constexpr (std::is_same_v<T, bool>) {
                out += value ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                AppendString(out, value);
            } else if constexpr (std::is_floating_point_v<T>) {
                if (std::isfinite(value)) {
                    AppendNumber(out, value);
                } else {
                    out += "null";  // JSON has no infinity
                }
            } else {
                AppendNumber(out, value);
            }
        },
        field.value);
}

}  // namespace

EventFile::EventFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    if (!file_) {
        host::Log::Error("The events file " + path + " cannot be written.");
        return;
    }
    // Each line reaches the file when it is written, so that a run that is killed leaves every
    // event up to the kill (the crash test reads which saves were written).
    std::setvbuf(file_, nullptr, _IOLBF, 1 << 16);
}

EventFile::~EventFile() {
    if (file_) std::fclose(file_);
}

void EventFile::FormatLine(std::string& out, int64_t frame, double time, std::string_view event,
                           std::span<const host::EventField> fields) {
    out += "{\"frame\": ";
    AppendNumber(out, frame);
    out += ", \"time\": ";
    AppendNumber(out, time);
    out += ", \"event\": ";
    AppendString(out, event);
    for (const host::EventField& field : fields) {
        out += ", ";
        AppendString(out, field.key);
        out += ": ";
        AppendValue(out, field);
    }
    out += '}';
}

void EventFile::Write(std::string_view event, std::span<const host::EventField> fields) {
    if (!file_) return;
    // FormatLine appends, so the previous event has to be cleared first.
    line_.clear();
    FormatLine(line_, frame_, time_, event, fields);
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), file_);
}
