/*
 * Reads and replaces whole files through POSIX calls and returns failures as values with the
 * system's error text. A write goes to a uniquely named temporary file that is synced and then
 * renamed over the target; RotateBackups shifts the older copies by rename and writes its newest
 * one the same way. The process id inside a temporary name lets a later process tell which
 * leftovers have no owner. The set of targets already cleaned and its mutex are shared by all
 * threads.
 */
#include "host/platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <sstream>

namespace host::files {
namespace {

// The default argument is evaluated at the call, so it takes errno as the failed call left it.
// Callers build the failure before close or unlink, which could change errno.
IoError Failure(const std::string& what, const std::filesystem::path& path, int error = errno) {
    return {what + " " + path.string() + ": " + std::strerror(error)};
}

// Returns false with errno still set by the failed write, for the caller's message. A short write
// is no failure: the loop sends the rest.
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

// The process id comes first and in decimal, since std::hex applies only after it;
// RemoveStaleTemporaries reads it back. For save.json in process 4321 the name is
// .save.json.tmp-4321- and a random hex number. The generator is per thread, so it needs no lock.
std::string TemporaryName(const std::filesystem::path& path) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::ostringstream name;
    name << TemporaryPrefix(path) << ::getpid() << "-" << std::hex << random();
    return name.str();
}

// A process killed between creating its temporary file and the rename leaves the file behind.
// Once per target and process, the temporaries of processes that no longer run are removed.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    // Never destroyed: a background save may still write while the program exits.
    static auto* mutex = new std::mutex;
    static auto* cleaned = new std::set<std::filesystem::path>;
    {
        std::lock_guard lock(*mutex);
        if (!cleaned->insert(path).second) return;
    }
    const std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // strtol stops at the dash after the id. Without digits it gives 0, which is skipped below
        // with negative values, as kill would take those for process groups.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 sends nothing and only checks that the process exists. Another error, such as
        // EPERM for another user's process, does not show that it is gone, so its file stays.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

IoError WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    RemoveStaleTemporaries(path);
    const std::filesystem::path temporary = folder / TemporaryName(path);
    // Errors name the target, not the temporary file, whose name differs at every attempt.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create a temporary file beside", path);
    // Synced before the rename; otherwise a crash could leave the target's name on a file whose
    // bytes never reached the disk.
    if (!WriteWhole(fd, bytes) || ::fsync(fd) != 0) {
        IoError failure = Failure("cannot write", path);
        ::close(fd);
        ::unlink(temporary.c_str());
        return failure;
    }
    if (::close(fd) != 0) {
        IoError failure = Failure("cannot write", path);
        ::unlink(temporary.c_str());
        return failure;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        IoError failure = Failure("cannot replace", path);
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

ReadResult Read(const std::filesystem::path& path) {
    ReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No such file, or no such folder (a file stands where a folder should be).
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.outcome = ReadResult::Outcome::Failed;
        result.error = Failure("cannot read", path);
        return result;
    }
    struct stat info {};
    // The size only saves reallocations. The loop reads until end of file, so a file that grew or
    // reports size 0 still comes out whole.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        result.bytes.reserve(static_cast<size_t>(info.st_size));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.outcome = ReadResult::Outcome::Failed;
            result.error = Failure("cannot read", path);
            // A failure halfway must not hand out part of the file.
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.outcome = ReadResult::Outcome::Read;
    return result;
}

std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    ReadResult read = Read(path);
    if (read.outcome != ReadResult::Outcome::Read) return std::nullopt;
    return std::move(read.bytes);
}

std::string UtcTimestamp() {
    return UtcTimestamp(std::chrono::system_clock::now());
}

std::string UtcTimestamp(std::chrono::system_clock::time_point at) {
    // Calendar arithmetic on the clock's 64-bit count: a 32-bit time_t ends in 2038.
    using namespace std::chrono;
    // floor rounds down before 1970 too, where a truncating cast would not, so the time of day is
    // never negative.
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

std::filesystem::path KeepAside(const std::filesystem::path& path, IoError* error) {
    auto named = [&](const std::string& suffix) {
        return path.parent_path() /
               (path.stem().string() + ".corrupt-" + suffix + path.extension().string());
    };
    const std::string stamp = UtcTimestamp();
    std::filesystem::path aside = named(stamp);
    // Two failures in one second must not overwrite the first copy.
    std::error_code exists;
    // With save.corrupt-20261223T130405Z.json taken, the next names tried end in Z-1.json, then
    // Z-2.json.
    for (int n = 1; std::filesystem::exists(aside, exists); ++n) {
        aside = named(stamp + "-" + std::to_string(n));
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        if (error) *error = Failure("cannot keep aside", path);
        return {};
    }
    return aside;
}

std::filesystem::path BackupPath(const std::filesystem::path& path, int n) {
    return path.parent_path() /
           (path.stem().string() + ".bak-" + std::to_string(n) + path.extension().string());
}

IoError RotateBackups(const std::filesystem::path& path, std::string_view bytes) {
    // Oldest first, or a rename would overwrite a backup not yet moved. With kBackups at 3, bak-2
    // becomes bak-3, then bak-1 becomes bak-2, and the new bytes go to bak-1. ENOENT only means
    // that fewer backups exist so far.
    for (int n = kBackups; n > 1; --n) {
        const std::filesystem::path older = BackupPath(path, n - 1);
        if (::rename(older.c_str(), BackupPath(path, n).c_str()) != 0 && errno != ENOENT) {
            return Failure("cannot keep a backup of", path);
        }
    }
    return WriteAtomic(BackupPath(path, 1), bytes);
}

}  // namespace host::files
