/*
 * Plays a whole game without a window, on time counted in frames instead of measured. Each frame
 * goes through PlayLogicFrame with the session's hook and the histogram. The dump, the recording
 * and the summary are made while the session is still attached; Stop comes last. A replay or a
 * start that fails returns 1.
 */
#include "app/headless_run.h"

#include "app/game_session.h"
#include "app/input_script.h"
#include "app/logic_frame.h"
#include "app/resident_memory.h"
#include "app/run_summary.h"
#include "host/core/debug_dump.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/event_log.h"
#include "host/platform/files.h"
#include "host/platform/input.h"

int RunHeadless(const Options& options) {
    InputScript replay;
    if (!replay.LoadReplay(options.replay)) return 1;
    host::Engine engine({.seed = options.seed});
    host::Input& input = host::GetInput(engine);
    // With the recorded size, replayed points need no scaling. It is set before the new recording
    // copies the size below.
    if (!options.replay.empty()) input.SetScreenSize(replay.Screen());
    InputScript record;
    record.SetScreen(input.ScreenSize());
    GameSession session(options);
    if (!options.record.empty()) session.RecordInto(&record);
    if (!session.StartHeadless(engine)) return 1;

    // Adding a half makes the cast round to the nearest frame: 59.4 gives 59 and 59.6 gives 60.
    const auto frames = static_cast<int64_t>(options.seconds / kLogicStep + 0.5);
    const auto rssFrames = static_cast<int64_t>(options.rssEvery / kLogicStep + 0.5);
    FrameTimeHistogram frameMicros;
    for (int64_t frame = 0; frame < frames; ++frame) {
        PlayLogicFrame(
            engine, replay, frame,
            [&](host::Engine& played, int64_t at) { session.BeforeFrame(played, at); },
            frameMicros);
        // Sampled outside the timed frame: the soak test watches it grow over an hour.
        if (rssFrames > 0 && (frame + 1) % rssFrames == 0) {
            // With rssFrames at 60 the samples follow frames 59, 119 and so on; -1 means that no
            // figure was available.
            host::EmitEvent("rss", {{"kb", ResidentKilobytes().value_or(-1)}});
        }
    }
    if (!options.dumpFile.empty()) {
        // A dump or recording that cannot be written is logged, and the exit code stays 0.
        if (const host::files::IoError error =
                host::files::WriteAtomic(options.dumpFile, host::DebugDump::Capture().dump(2))) {
            host::Log::Error("The debug dump was not written: " + error.text);
        }
    }
    if (!options.record.empty()) {
        const std::string problem = record.Save(options.record);
        if (!problem.empty()) host::Log::Error("The recording was not written: " + problem);
    }
    PrintSummary(engine, frameMicros, session.Summary(engine));
    session.Stop(engine);
    return 0;
}
