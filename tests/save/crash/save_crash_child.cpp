// The child of the save crash and disk tests. It loads the document of the data folder it is
// given, then, by default, saves in a loop, as fast as it can, until it is killed. On standard
// output it reports
//   R <n>   loaded; every record held n (-1: there was no document)
//   S <n>   a save of n starts (every record now holds n)
//   W <n>   that save has been written
//   E <text>  a warning or an error was logged (--once only)
//   F <why> something went wrong (it then exits with 2)
// Usage: save_crash_child <data folder> <entities> [--preferences] [--load | --once]
//   --preferences  the document is kept in the preferences store, not in its own file
//   --load         load, report, and end
//   --once         load, save once, and end when that save is written: a write that fails is
//                  retried every frame meanwhile

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/data_folder.h"
#include "host/platform/preferences.h"
#include "save/save_manager.h"
#include "save/saved_entity.h"
#include "save/saved_object_controller.h"

using namespace EntitySaveSystem;

namespace {

void Report(char kind, const std::string& text) {
    std::string line = std::string(1, kind) + " " + text + "\n";
    // One write per line, unbuffered: what was reported before the kill is in the pipe.
    (void)!::write(STDOUT_FILENO, line.data(), line.size());
}

int Fail(const std::string& why) {
    Report('F', why);
    return 2;
}

enum class Mode { Loop, Load, Once };

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Fail(
            "usage: save_crash_child <data folder> <entities> [--preferences] [--load | --once]");
    }
    Mode mode = Mode::Loop;
    bool inPreferences = false;
    for (int i = 3; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--preferences") {
            inPreferences = true;
        } else if (option == "--load") {
            mode = Mode::Load;
        } else if (option == "--once") {
            mode = Mode::Once;
        } else {
            return Fail("unknown option " + std::string(option));
        }
    }
    host::DataFolder::Set(argv[1]);
    const int count = std::stoi(argv[2]);
    host::Log::SetEcho(false);
    host::LogCapture log;

    host::Engine engine;
    SaveManager* manager = nullptr;
    std::vector<SavedObjectController*> values;
    engine.LoadScene("Crash", [&] {
        manager = &engine.CreateObject("SaveManager").Add<SaveManager>();
        manager->saveLocation = inPreferences ? SaveManager::SaveLocation::Preferences
                                              : SaveManager::SaveLocation::DataFolder;
        for (int i = 0; i < count; ++i) {
            host::SceneObject& object = engine.CreateObject("e" + std::to_string(i));
            object.Add<SavedEntity>().id = "e" + std::to_string(i);
            values.push_back(&object.Add<SavedObjectController>());
        }
    });
    engine.Frame();
    for (const auto& line : log.Lines()) {
        if (line.level != host::LogLevel::Info) return Fail("loading: " + line.text);
    }
    const bool stored = !manager->SavedData().entities.empty() &&
                        manager->SavedData().entities.Find("e0") &&
                        (*manager->SavedData().entities.Find("e0"))->HasKey("value");
    int n = stored ? values[0]->value : -1;
    for (const auto* value : values) {
        if (value->value != values[0]->value) return Fail("the loaded records differ");
    }
    Report('R', std::to_string(n));
    if (mode == Mode::Load) return 0;

    if (mode == Mode::Once) {
        ++n;
        for (auto* value : values) value->SetValue(n);
        Report('S', std::to_string(n));
        manager->SaveData();
        size_t reported = log.Lines().size();
        const auto reportNewLines = [&] {
            const auto lines = log.Lines();
            for (; reported < lines.size(); ++reported) {
                if (lines[reported].level != host::LogLevel::Info)
                    Report('E', lines[reported].text);
            }
        };
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (manager->IsSaving()) {
            if (std::chrono::steady_clock::now() > until)
                return Fail("the save never went through");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine.Frame();
            reportNewLines();
        }
        if (const host::files::IoError error = host::Preferences::Flush()) {
            return Fail("preferences: " + error.text);
        }
        reportNewLines();
        Report('W', std::to_string(n));
        return 0;
    }

    int inFlight = -1;
    for (;;) {
        if (!manager->IsSaving()) {
            if (inFlight >= 0) Report('W', std::to_string(inFlight));
            ++n;
            for (auto* value : values) value->SetValue(n);
            // Reported first: the write runs on another thread and may be done before
            // SaveData returns.
            Report('S', std::to_string(n));
            manager->SaveData();
            inFlight = n;
        }
        engine.Frame();
        if (log.Count(host::LogLevel::Error) > 0)
            return Fail("saving: " + log.Texts(host::LogLevel::Error)[0]);
    }
}
