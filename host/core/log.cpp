/*
 * Sends each log line to every registered capture and then, unless echo is off, to standard error.
 * A capture registers on construction and leaves on destruction, both under the mutex that a write
 * holds, so no write can reach a capture that is going away. Each capture guards its own lines
 * with a second mutex, taken either after the shared one or alone.
 */
#include "host/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace host {
namespace {

struct Sinks {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::atomic<bool> echo{true};
};

Sinks& GetSinks() {
    static Sinks sinks;
    return sinks;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    Sinks& sinks = GetSinks();
    // Held through the output too, so captures and standard error get lines in one order. The
    // mutex is not recursive, so nothing called below may log.
    std::lock_guard lock(sinks.mutex);
    for (LogCapture* capture : sinks.captures) capture->Append(level, text);
    if (sinks.echo.load(std::memory_order_relaxed)) {
        // A string_view need not end in a null character, so the length bounds the print.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()),
                     text.data());
    }
}

void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void SetEcho(bool echo) {
    GetSinks().echo = echo;
}

}  // namespace Log

LogCapture::LogCapture() {
    Sinks& sinks = GetSinks();
    std::lock_guard lock(sinks.mutex);
    sinks.captures.push_back(this);
}

LogCapture::~LogCapture() {
    Sinks& sinks = GetSinks();
    std::lock_guard lock(sinks.mutex);
    std::erase(sinks.captures, this);
}

void LogCapture::Append(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, since other threads may append once the lock is released.
    return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const LogLine& line : lines_) {
        if (line.level == level) texts.push_back(line.text);
    }
    return texts;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                             [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace host
