#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log. Lines go to standard error, and to every live LogCapture. Any thread.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// Standard error is quiet while this is false (captures still see every line).
void SetEcho(bool echo);
}  // namespace Log

// Logs a line only when it differs from the last one it logged, so that a failure retried
// every frame gives one line and a different failure gives a line again. Clear() after a
// success, so that the next failure is reported even if it repeats the old one.
class DistinctLog {
  public:
    explicit DistinctLog(LogLevel level = LogLevel::Error) : level_(level) {}
    void Write(const std::string& text) {
        if (text == last_) return;
        Log::Write(level_, text);
        last_ = text;
    }
    void Clear() { last_.clear(); }

  private:
    LogLevel level_;
    std::string last_;
};

// Records every line logged while it lives, for tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    size_t Count(LogLevel level) const;
    void Clear();

  private:
    friend void Log::Write(LogLevel, std::string_view);
    void Append(LogLevel level, std::string_view text);

    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace host
