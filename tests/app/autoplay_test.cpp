#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "economy/currency/currency_controller.h"
#include "economy/manager/idle_manager.h"
#include "economy/upgrades/upgrade_controller.h"
#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/core/log.h"
#include "host/ui/label.h"
#include "tests/support/temp_folder.h"

using host::Json;

namespace {

// Ten minutes of play where there is time for it; under sanitizers, in a debug build or on
// an emulated Arm, two (the first fever and the first purchases come within one).
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && \
    !defined(__arm__)
constexpr double kLongPlay = 600;
#else
constexpr double kLongPlay = 120;
#endif

// One run of the game from content/ as the app plays it headless: the same session, the
// autoplay's taps as the only input.
struct PlayedRun {
    std::vector<std::string> problems;  // warning and error lines
    float startMoney = -1;              // after the first frame (the save is loaded)
    float money = -1;
    std::map<std::string, int> startLevels, levels;
    std::vector<std::string> levelTexts;  // the upgrades popup's level labels at the start
    std::string firstMessage;
    std::string summary;
};

std::map<std::string, int> Levels(host::Engine& engine) {
    std::map<std::string, int> levels;
    for (auto* upgrade : engine.FindAll<IdleFramework::UpgradeController>(true))
        levels[upgrade->Id()] = upgrade->CurrentLevel();
    return levels;
}

float Money() {
    return IdleFramework::IdleManager::Instance()->MainCurrency()->Amount();
}

PlayedRun Play(double seconds, uint64_t seed, const std::string& eventsFile) {
    PlayedRun run;
    host::LogCapture log;
    {
        host::Engine engine({.seed = seed});
        Options options;
        options.autoplay = true;
        options.seed = seed;
        options.eventsFile = eventsFile;
        GameSession session(options);
        EXPECT_TRUE(session.StartHeadless(engine));
        const auto frames = static_cast<int64_t>(seconds * 60 + 0.5);
        for (int64_t frame = 0; frame < frames; ++frame) {
            session.BeforeFrame(engine, frame);
            engine.Frame(1.f / 60.f);
            if (frame == 0) {
                run.startMoney = Money();
                run.startLevels = Levels(engine);
                for (host::Label* label : engine.FindAll<host::Label>(true)) {
                    if (label->Owner().Name() == "Level") run.levelTexts.push_back(label->Text());
                }
            }
        }
        run.money = Money();
        run.levels = Levels(engine);
        run.summary = session.Summary(engine);
        session.Stop(engine);
    }
    for (const host::LogLine& line : log.Lines()) {
        if (line.level != host::LogLevel::Info) run.problems.push_back(line.text);
    }
    return run;
}

std::vector<Json> ReadEvents(const std::string& path) {
    std::vector<Json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) events.push_back(Json::parse(line));
    return events;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct AutoplayTest : ::testing::Test {
    testing_support::TempDataFolder folder;
};

}  // namespace

// A new player starts with nothing and level 1 of everything, and is welcomed; the next run
// carries on from what was saved.
TEST_F(AutoplayTest, FirstRunWelcomesAndTheNextRunContinuesFromTheSave) {
    const std::string events = (folder / "first.jsonl").string();
    const PlayedRun first = Play(40, 1, events);
    EXPECT_TRUE(first.problems.empty()) << first.problems.front();
    EXPECT_EQ(first.startMoney, 0.f);
    ASSERT_EQ(first.startLevels.size(), 5u);
    for (const auto& [upgrade, level] : first.startLevels) EXPECT_EQ(level, 0) << upgrade;
    ASSERT_EQ(first.levelTexts.size(), 5u);
    for (const std::string& text : first.levelTexts) EXPECT_EQ(text, "Level 1");
    const std::vector<Json> log = ReadEvents(events);
    const auto welcome = std::find_if(log.begin(), log.end(),
                                      [](const Json& e) { return e["event"] == "message_show"; });
    ASSERT_NE(welcome, log.end());
    EXPECT_EQ((*welcome)["text"], "Tap to slice!");
    EXPECT_EQ((*welcome)["frame"], 0);
    EXPECT_GT(first.money, 0.f);

    // What the last save wrote is where the next run starts.
    const Json saved = Json::parse(ReadText((folder / "save_data.json").string()));
    const Json& data = saved["entities"]["game"]["data"];
    const PlayedRun second = Play(1, 1, "");
    EXPECT_TRUE(second.problems.empty()) << second.problems.front();
    EXPECT_EQ(second.startMoney, data["money_amount"].get<float>());
    EXPECT_GT(second.startMoney, 0.f);
    for (const auto& [upgrade, level] : second.startLevels)
        EXPECT_EQ(level, data[upgrade + "_level"].get<int>()) << upgrade;
}

// The autoplay plays the game through the screen alone: its money only grows by paid coins
// and falls by the prices of upgrades, step by step in the event log; it sees at least one
// fever and buys at least three upgrades; nothing warns. The same seed plays the same game.
TEST_F(AutoplayTest, LongAutoplayAddsUpAndTheSameSeedPlaysTheSameGame) {
    const std::string events = (folder / "long.jsonl").string();
    const PlayedRun run = Play(kLongPlay, 7, events);
    EXPECT_TRUE(run.problems.empty()) << run.problems.front();

    const std::vector<Json> log = ReadEvents(events);
    double money = 0;
    int fevers = 0, upgrades = 0, taps = 0, cuts = 0, coinsMade = 0, coinsPaid = 0;
    std::set<int64_t> thrown;
    size_t reachedZone = 0;
    int64_t lastFrame = 0;
    for (const Json& e : log) {
        const std::string event = e["event"];
        ASSERT_GE(e["frame"].get<int64_t>(), lastFrame);
        lastFrame = e["frame"];
        EXPECT_DOUBLE_EQ(e["time"].get<double>(), static_cast<double>(lastFrame) / 60.0);
        if (event == "coin_created") {
            ++coinsMade;
        } else if (event == "coin_paid") {
            ++coinsPaid;
            money += e["amount"].get<double>();
            ASSERT_NEAR(e["money"].get<double>(), money, 1e-4 * std::max(1.0, money)) << e.dump();
            money = e["money"].get<double>();  // float money: follow its rounding
        } else if (event == "upgrade") {
            ++upgrades;
            money -= e["price"].get<double>();
            ASSERT_GE(money, -1e-3) << e.dump();
        } else if (event == "mode_enter" && e["mode"] == "fever") {
            ++fevers;
        } else if (event == "tap") {
            ++taps;
        } else if (event == "cut") {
            ++cuts;
        } else if (event == "throw") {
            thrown.insert(e["throwable"].get<int64_t>());
        } else if (event == "cuttable") {
            reachedZone += thrown.count(e["throwable"].get<int64_t>());
        }
    }
    EXPECT_NEAR(run.money, money, 1e-4 * std::max(1.0, money));
    // The summary's money reads back as the very float the game holds, in no more digits than
    // a float needs (9), not as the double it widens to.
    const size_t at = run.summary.find(", money ");
    ASSERT_NE(at, std::string::npos) << run.summary;
    const std::string moneyText =
        run.summary.substr(at + 8, run.summary.find(',', at + 8) - (at + 8));
    EXPECT_EQ(std::strtof(moneyText.c_str(), nullptr), run.money) << moneyText;
    const std::string digits = moneyText.substr(moneyText.find_first_not_of("0."));
    EXPECT_LE(std::count_if(digits.begin(), digits.end(), ::isdigit), 9) << moneyText;
    EXPECT_GE(fevers, 1);
    EXPECT_GE(upgrades, 3);
    EXPECT_GT(taps, 0);
    // Thrown fruit reaches the cutting zone, in fever too (taps must not hasten its removal);
    // only the last few throws may still be in the air.
    EXPECT_GE(static_cast<double>(reachedZone), 0.95 * static_cast<double>(thrown.size()))
        << reachedZone << " of " << thrown.size() << " throws became cuttable";
    // One coin a cut, each paid once; the last few may still be on their way.
    EXPECT_EQ(coinsMade, cuts);
    EXPECT_LE(coinsPaid, coinsMade);
    EXPECT_GE(coinsPaid, coinsMade - 10);
    int bought = 0;
    for (const auto& [upgrade, level] : run.levels) bought += level;
    EXPECT_EQ(bought, upgrades);

    // A replay of the same seed in a new data folder gives the same lines, byte for byte, up
    // to where it stops.
    const double replaySeconds = std::min(kLongPlay, 90.0);
    testing_support::TempDataFolder again;
    const std::string replayed = (again / "replay.jsonl").string();
    Play(replaySeconds, 7, replayed);
    const std::string full = ReadText(events);
    const std::string part = ReadText(replayed);
    const auto cut = static_cast<int64_t>(replaySeconds * 60 + 0.5) - 1;
    std::string expected;
    std::istringstream lines(full);
    for (std::string line; std::getline(lines, line);) {
        if (Json::parse(line)["frame"].get<int64_t>() >= cut) break;
        expected += line + "\n";
    }
    EXPECT_TRUE(part.compare(0, expected.size(), expected) == 0)
        << "the replay differs from byte "
        << std::mismatch(expected.begin(), expected.end(), part.begin(), part.end()).first -
               expected.begin();
    EXPECT_GT(expected.size(), 1000u);
}
