#include "host/platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <sstream>

namespace host::files {
namespace {

std::string Failure(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteWhole(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string TemporaryPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".tmp-";
}

std::string TemporaryName(const std::filesystem::path& path) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::ostringstream name;
    name << TemporaryPrefix(path) << ::getpid() << "-" << std::hex << random();
    return name.str();
}

// A process killed between creating its temporary file and the rename leaves the file behind.
// Once per target and process, the temporaries of processes that no longer run are removed.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> cleaned;
    {
        std::lock_guard lock(mutex);
        if (!cleaned.insert(path).second) return;
    }
    const std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

std::string WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    RemoveStaleTemporaries(path);
    const std::filesystem::path temporary = folder / TemporaryName(path);
    // Errors name the target, not the temporary file, whose name differs at every attempt.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create a temporary file beside", path);
    if (!WriteWhole(fd, bytes) || ::fsync(fd) != 0) {
        std::string failure = Failure("cannot write", path);
        ::close(fd);
        ::unlink(temporary.c_str());
        return failure;
    }
    if (::close(fd) != 0) {
        std::string failure = Failure("cannot write", path);
        ::unlink(temporary.c_str());
        return failure;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string failure = Failure("cannot replace", path);
        ::unlink(temporary.c_str());
        return failure;
    }
    // The rename itself must reach the disk before the old file is considered gone.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

std::string UtcTimestamp() {
    return UtcTimestamp(std::chrono::system_clock::now());
}

std::string UtcTimestamp(std::chrono::system_clock::time_point at) {
    // Calendar arithmetic on the clock's 64-bit count: a 32-bit time_t ends in 2038.
    using namespace std::chrono;
    const auto day = floor<days>(at);
    const year_month_day date(day);
    const hh_mm_ss time(floor<seconds>(at - day));
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::filesystem::path KeepAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path.parent_path() / (path.stem().string() + ".corrupt-" +
                                                        UtcTimestamp() + path.extension().string());
    // Two failures in one second must not overwrite the first copy.
    std::error_code error;
    for (int n = 1; std::filesystem::exists(aside, error); ++n) {
        aside = path.parent_path() / (path.stem().string() + ".corrupt-" + UtcTimestamp() + "-" +
                                      std::to_string(n) + path.extension().string());
    }
    std::filesystem::rename(path, aside, error);
    return error ? std::filesystem::path() : aside;
}

}  // namespace host::files
