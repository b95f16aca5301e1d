/*
 * Sets up one game, feeds it before each frame and takes it down. The sink it installs passes
 * events to the tally, which the autoplay reads to choose its taps, and to the events file if
 * there is one. Stop has to run while both the engine and this object exist, because the sink
 * captures this object.
 */
#include "app/game_session.h"

#include <utility>

#include "app/summary.h"
#include "content/meshes/figures.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "host/core/scene_data.h"
#include "host/platform/event_log.h"
#include "host/ui/ui_system.h"
#include "save/util/task_controller.h"

bool GameSession::Start(host::Engine& engine) {
    content::Meshes::Register();
    if (!options_.eventsFile.empty()) {
        events_ = std::make_unique<EventFile>(options_.eventsFile);
        if (!events_->IsOpen()) return false;
    }
    // What the scene load itself announces is stamped frame 0, time 0.
    host::GetEventLog(engine).SetSink(
        [this](std::string_view event, std::span<const host::EventField> fields) {
            tally_.Add(event, fields);
            if (events_) events_->Write(event, fields);
        });
    if (!host::SceneData::LoadSceneFile(options_.scene)) {
        host::Log::Error("There is no scene \"" + options_.scene + "\" in " +
                         host::Resources::ContentFolder().string() + ".");
        return false;
    }
    if (options_.autoplay) autoplay_ = std::make_unique<Autoplay>(engine, tally_, options_.seed);
    if (autoplay_ && recording_) {
        // A tap in frame 12 is recorded as a down at 12 and an up at 13. The autoplay taps at most
        // once a frame, so the recorded frames do not go backwards, which loading the script would
        // refuse.
        autoplay_->SetTapListener([this](glm::vec2 position) {
            recording_->Add(
                {.kind = InputEvent::Kind::Down, .frame = frame_, .position = position});
            recording_->Add(
                {.kind = InputEvent::Kind::Up, .frame = frame_ + 1, .position = position});
        });
    }
    return true;
}

bool GameSession::StartHeadless(host::Engine& engine) {
    if (!Start(engine)) return false;
    host::UiSystem::Current().SetDrawListsEnabled(false);
    EntitySaveSystem::Util::TaskController::SetAwaitBackground(true);
    awaitsSaves_ = true;
    return true;
}

void GameSession::BeforeFrame(host::Engine&, int64_t frame) {
    // Logic frames are 1/60 s in a window and headless alike.
    const double time = static_cast<double>(frame) / 60.0;
    // The frame and the clock are set before the autoplay acts, because the tap listener stamps
    // its events with this frame.
    frame_ = frame;
    if (events_) events_->SetClock(frame, time);
    if (autoplay_) autoplay_->BeforeFrame(time);
}

std::string GameSession::Summary(host::Engine& engine) const {
    return ", " + FormatTally(tally_) + EconomySummary(engine);
}

void GameSession::Stop(host::Engine& engine) {
    // A save still being written reaches the disk before the game goes.
    EntitySaveSystem::Util::TaskController::WaitForBackground();
    // The flag is cleared as it is read, so the setting is put back once, and only after a
    // headless start got as far as changing it.
    if (std::exchange(awaitsSaves_, false))
        EntitySaveSystem::Util::TaskController::SetAwaitBackground(false);
    host::GetEventLog(engine).SetSink(nullptr);
    events_.reset();
}
