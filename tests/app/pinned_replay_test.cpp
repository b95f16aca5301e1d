#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "economy/currency/currency_controller.h"
#include "economy/manager/idle_manager.h"
#include "economy/upgrades/upgrade_controller.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"
#include "tests/support/temp_folder.h"

namespace {

// The hash of the end state of the seeded replay below. Any change in what the game does
// changes it: when that change is meant, put the new value here and say why in the commit.
// 0x5208aeab053be1d2: the ground's collider covers the whole disc (it covered the middle 14).
// 0x35de48ba6e443652: a parked reticle waits inactive in the reticle layer, not under a pool
// holder (the end state's only difference: that reticle's path and active flag).
// 0x64b9bb9d2b0cccf0: capsules meet boxes by the closest points of their segment (both ends of
// the part over a face as contacts) instead of Bullet's general convex search, one point a step:
// two missed bananas that graze the ground's rim on their way down leave it otherwise; nothing
// else in the end state moves.
constexpr uint64_t kPinnedHash = 0x64b9bb9d2b0cccf0;

constexpr double kSeconds = 120;
constexpr uint64_t kSeed = 20261225;

void Append(std::string& out, float value) {
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    out += ' ';
}

void Append(std::string& out, const glm::vec3& v) {
    for (int i = 0; i < 3; ++i) Append(out, v[i]);
}

void Append(std::string& out, const glm::quat& q) {
    for (int i = 0; i < 4; ++i) Append(out, q[i]);
}

// What a player could see or keep at the end, one line each: every object's place in the
// tree, activity and local pose, then money and levels, then the stored save document.
std::string EndState(host::Engine& engine, const std::string& savePath) {
    std::string out;
    engine.ForEachObject(true, [&](host::SceneObject& object) {
        const host::Transform& transform = object.GetTransform();
        out += object.Path();
        out += object.ActiveSelf() ? " on " : " off ";
        Append(out, transform.LocalPosition());
        Append(out, transform.LocalRotation());
        Append(out, transform.LocalScale());
        out += '\n';
        return true;
    });
    out += "money ";
    Append(out, IdleFramework::IdleManager::Instance()->MainCurrency()->Amount());
    std::vector<IdleFramework::UpgradeController*> upgrades =
        engine.FindAll<IdleFramework::UpgradeController>(true);
    std::sort(upgrades.begin(), upgrades.end(), [](auto* a, auto* b) { return a->Id() < b->Id(); });
    for (const auto* upgrade : upgrades)
        out += "\n" + upgrade->Id() + " " + std::to_string(upgrade->CurrentLevel());
    std::ifstream save(savePath);
    std::stringstream text;
    text << save.rdbuf();
    out += "\nsave " + text.str() + "\n";
    return out;
}

uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3;
    }
    return hash;
}

std::string Hex(uint64_t value) {
    char buffer[19];
    std::snprintf(buffer, sizeof buffer, "0x%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

}  // namespace

// A seeded autoplay from a new data folder, as the app plays it headless, ends in one state
// only: the same hash on every machine and every build.
TEST(PinnedReplay, EndStateOfASeededAutoplayKeepsItsHash) {
    const testing_support::TempDataFolder folder;
    host::LogCapture log;
    std::string state;
    {
        host::Engine engine({.seed = kSeed});
        Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = kSeed;
        GameSession session(options);
        ASSERT_TRUE(session.StartHeadless(engine));
        const auto frames = static_cast<int64_t>(kSeconds * 60 + 0.5);
        for (int64_t frame = 0; frame < frames; ++frame) {
            session.BeforeFrame(engine, frame);
            engine.Frame(1.f / 60.f);
        }
        state = EndState(engine, (folder / "save_data.json").string());
        session.Stop(engine);
    }
    for (const host::LogLine& line : log.Lines())
        EXPECT_EQ(line.level, host::LogLevel::Info) << line.text;

    const uint64_t hash = Fnv1a(state);
    if (hash != kPinnedHash) {
        // Kept for a diff against the state of a build that still has the pinned hash.
        const std::string kept = ::testing::TempDir() + "slashidle-replay-end-state.txt";
        std::ofstream(kept) << state;
        ADD_FAILURE() << "The replay's end state hashes to " << Hex(hash) << ", pinned "
                      << Hex(kPinnedHash) << " (the state is in " << kept
                      << "). If the game was meant to change, set kPinnedHash in "
                      << "tests/app/pinned_replay_test.cpp to the new value and say why in "
                         "the commit message.";
    }
}
