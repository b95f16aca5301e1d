// Kills a process that saves in a loop at random moments and checks after every kill that the
// stored document loads whole: the last one written, or the one whose write was under way.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/platform/files.h"
#include "save/document/document_format.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

constexpr int kEntities = 300;

// The words that start the child: the emulator's first when the tests run under one.
std::vector<std::string> Launcher() {
    return {SAVE_CRASH_LAUNCHER};
}

// Under an emulator the child starts and saves several times slower (its first save alone
// takes tens of milliseconds), so the kills spread wider and there are fewer of them.
const bool kEmulated = !Launcher().empty();

// A running child with its standard output on a pipe.
class Child {
  public:
    explicit Child(const std::filesystem::path& folder) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> words = Launcher();
        words.insert(words.end(), {SAVE_CRASH_CHILD, folder.string(), std::to_string(kEntities)});
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const int failed = ::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
        if (failed != 0) throw std::runtime_error(std::string("cannot start ") + argv[0]);
    }
    ~Child() {
        if (pid_ > 0) Kill();
        ::close(out_);
    }

    // The first line, or "" when none came in time.
    std::string FirstLine(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (text_.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd p{out_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
            if (!ReadSome()) break;
        }
        return text_.substr(0, text_.find('\n'));
    }

    // SIGKILL; then everything it reported.
    std::string Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        killed_ = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        pid_ = -1;
        while (ReadSome()) {
        }
        return text_;
    }
    bool WasKilled() const { return killed_; }

  private:
    bool ReadSome() {
        char buffer[4096];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        text_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string text_;
    bool killed_ = false;
};

struct Reported {
    int loaded = -2;
    int lastWritten = -1;
    int lastStarted = -1;
    std::string failure;
};

Reported Parse(const std::string& text) {
    Reported r;
    std::istringstream lines(text);
    std::string kind;
    while (lines >> kind) {
        std::string rest;
        std::getline(lines, rest);
        if (kind == "F") {
            r.failure = rest;
            continue;
        }
        const int n = std::stoi(rest);
        if (kind == "R") r.loaded = n;
        if (kind == "W") r.lastWritten = n;
        if (kind == "S") r.lastStarted = n;
    }
    return r;
}

// Every record must hold the same value; -1 when there is no document.
int StoredValue(const std::filesystem::path& file) {
    const auto text = host::files::ReadAll(file);
    if (!text) return -1;
    auto document = EntitySaveSystem::ReadDocument(*text);  // throws for half a document
    EXPECT_EQ(document->entities.size(), static_cast<size_t>(kEntities));
    int value = -2;
    for (const auto& [id, record] : document->entities) {
        const int v = record->GetValue<int>("value", -1);
        if (value == -2) value = v;
        EXPECT_EQ(v, value) << id;
    }
    return value;
}

int KillCount() {
    const char* text = std::getenv("SLASHIDLE_SAVE_CRASH_KILLS");
    return text && *text ? std::atoi(text) : kEmulated ? 60 : 200;
}

TEST(SaveCrash, ADocumentKilledAtAnyMomentLoadsWhole) {
    testing_support::TempDataFolder folder;
    const std::filesystem::path file = folder / "save_data.json";
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, kEmulated ? 100000 : 20000);
    RecordProperty("seed", static_cast<int>(seed));

    const int kills = KillCount();
    int stored = -1;
    int writes = 0;
    int midWrite = 0;  // kills that left a temporary file: they hit a write
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k) + ", seed " + std::to_string(seed));
        Child child(folder.Path());
        const std::string first = child.FirstLine(std::chrono::seconds(30));
        ASSERT_FALSE(first.empty()) << "the child did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        const Reported reported = Parse(child.Kill());
        ASSERT_TRUE(child.WasKilled()) << reported.failure;
        ASSERT_EQ(reported.failure, "");
        EXPECT_EQ(reported.loaded, stored) << "the child loaded another document";

        int now = -1;
        ASSERT_NO_THROW(now = StoredValue(file));
        // The last one written, or the one whose write the kill interrupted.
        const int before = reported.lastWritten >= 0 ? reported.lastWritten : stored;
        EXPECT_TRUE(now == before || now == reported.lastStarted)
            << "stored " << now << ", last written " << before << ", last started "
            << reported.lastStarted;
        if (reported.lastWritten >= 0)
            writes += reported.lastWritten - std::max(reported.loaded, 0);

        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.starts_with("save_data.corrupt-")) << name;
            if (name.starts_with(".save_data.json.tmp-")) {
                ++midWrite;
                std::filesystem::remove(entry.path());
            }
        }
        stored = now;
    }
    // Not a vacuous run: saves went through, and kills did land inside writes.
    EXPECT_GT(stored, 0);
    EXPECT_GT(midWrite, 0);
    std::printf("%d kills (seed %u): %d saves written, %d kills in the middle of a write\n", kills,
                seed, writes, midWrite);
}

}  // namespace
