#include <CLI/CLI.hpp>
#include <cstdio>

#include "host/core/engine.h"
#include "host/platform/data_folder.h"

int main(int argc, char** argv) {
    CLI::App app{"Slash Idle"};
    bool headless = false;
    double seconds = 10;
    std::string dataDir;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--seconds", seconds, "Simulated seconds to play");
    app.add_option("--data-dir", dataDir, "Folder for saves and preferences");
    CLI11_PARSE(app, argc, argv);
    if (!dataDir.empty())
        host::DataFolder::Set(dataDir);
    host::Engine engine;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i)
        engine.Frame(1.f / 60.f);
    std::printf("frames %d\n", frames);
    return 0;
}
