/*
 * Turns game starts and finishes into lines of a log file and passes the same facts on as game
 * events. Each public call builds an ordered object, hands it to Report, which stamps and appends
 * it, and then calls EmitEvent. The file is opened and closed for every report, so no descriptor
 * is held between calls.
 */
#include "host/platform/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "host/core/log.h"
#include "host/platform/data_folder.h"
#include "host/platform/event_log.h"
#include "host/platform/files.h"

namespace host::Analytics {

namespace {

// One write on a file opened for appending: lines from one process never interleave, and a
// crash can cut only the last line, which a reader skips.
std::string AppendLine(const std::filesystem::path& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return std::string("cannot open ") + path.string() + ": " + std::strerror(errno);
    std::string error;
    size_t written = 0;
    while (written < line.size()) {
        // write may take only part of the line, so the loop goes on from the first byte not yet
        // written.
        ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::string("cannot write ") + path.string() + ": " + std::strerror(errno);
            break;
        }
        written += static_cast<size_t>(n);
    }
    ::close(fd);
    return error;
}

void Report(nlohmann::ordered_json event) {
    // Added last: ordered_json keeps insertion order, so the time ends the line.
    event["time"] = files::UtcTimestamp();
    static DistinctLog failures(LogLevel::Warning);
    const std::string error = AppendLine(FilePath(), event.dump() + "\n");
    if (error.empty()) {
        failures.Clear();
    } else {
        failures.Write("Analytics: " + error);
    }
}

}  // namespace

void GameStarted(std::string_view levelName) {
    nlohmann::ordered_json event;
    event["event"] = "game_started";
    event["level"] = std::string(levelName);
    Report(std::move(event));
    // Sent even when the line could not be written, as Report returns no result.
    EmitEvent("analytics", {{"report", "game_started"}, {"level", levelName}});
}

void GameFinished(int score) {
    nlohmann::ordered_json event;
    event["event"] = "game_finished";
    event["score"] = score;
    Report(std::move(event));
    EmitEvent("analytics", {{"report", "game_finished"}, {"score", score}});
}

std::filesystem::path FilePath() {
    // Asked anew for each report, so a folder set meanwhile applies to the next line.
    return DataFolder::Path() / kFileName;
}

}  // namespace host::Analytics
