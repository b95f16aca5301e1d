#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "host/platform/event_log.h"

// The --events file: one JSON object a line, {"frame": 12, "time": 0.2, "event": "cut", ...},
// the event's own fields after those three in the order they were given. Numbers are written
// in their shortest exact form, so that the same run gives the same file byte for byte.
class EventFile {
  public:
    explicit EventFile(const std::string& path);
    ~EventFile();
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The frame under way and its simulated unscaled seconds since the first frame.
    void SetClock(int64_t frame, double time) {
        frame_ = frame;
        time_ = time;
    }
    void Write(std::string_view event, std::span<const host::EventField> fields);

    // One event as its line without the newline (tests, the summary's debugging).
    static void FormatLine(std::string& out, int64_t frame, double time, std::string_view event,
                           std::span<const host::EventField> fields);

  private:
    std::FILE* file_ = nullptr;
    std::string line_;
    int64_t frame_ = 0;
    double time_ = 0;
};
