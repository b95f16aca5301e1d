#pragma once

#include <cstdint>
#include <string>

// What the command line asks of a run, windowed or headless.
struct Options {
    bool headless = false;
    bool autoplay = false;  // always on when headless without a replay
    double seconds = 60;
    double rssEvery = 0;  // simulated seconds between "rss" events headless; 0: none
    uint64_t seed = 1;
    std::string dataDir;
    std::string dumpFile;
    std::string replay;
    std::string record;  // the input by frame, written at the end
    std::string eventsFile;
    std::string scene = "Main";
};
