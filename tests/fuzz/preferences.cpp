// The preferences store on any file: whatever preferences.json holds, the store starts, its
// values read, and it stays writable; a write keeps every other value as it was read.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/core/log.h"
#include "host/platform/data_folder.h"
#include "host/platform/preferences.h"

namespace {

namespace fs = std::filesystem;
namespace Preferences = host::Preferences;

constexpr std::array<const char*, 4> kKeys = {"haptics", "sound", "save_data", "name"};

// One data folder for the whole run, on a memory file system where there is one (fsync costs
// nothing there); removed at exit.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path shm = "/dev/shm";
        std::string pattern =
            ((fs::is_directory(shm) ? shm : fs::temp_directory_path()) / "prefs-fuzz-XXXXXX")
                .string();
        if (!::mkdtemp(pattern.data())) std::abort();
        host::Log::SetEcho(false);
        host::DataFolder::Set(pattern);
        std::atexit([] { fs::remove_all(Folder()); });
        return fs::path(pattern);
    }();
    return folder;
}

struct Read {
    bool has;
    int number;
    std::string text;
    bool operator==(const Read&) const = default;
};

Read ReadKey(const char* key) {
    return {Preferences::HasKey(key), Preferences::GetInt(key, -7), Preferences::GetString(key)};
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    std::ofstream(folder / "preferences.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Preferences::Reload();
    std::array<Read, kKeys.size()> before;
    for (size_t i = 0; i < kKeys.size(); ++i) before[i] = ReadKey(kKeys[i]);

    Preferences::SetInt("fuzz", 1);
    const host::files::IoError error = Preferences::Flush();
    if (error) Fail("the store is not writable: " + error.text);
    Preferences::Reload();
    if (Preferences::GetInt("fuzz") != 1) Fail("a written value did not read back");
    for (size_t i = 0; i < kKeys.size(); ++i) {
        if (!(ReadKey(kKeys[i]) == before[i]))
            Fail(std::string("writing another key changed \"") + kKeys[i] + "\"");
    }
    return 0;
}
