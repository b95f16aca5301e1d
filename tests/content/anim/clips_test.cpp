#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/anim/animator.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/scene_data.h"
#include "host/core/scene_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"

using host::Json;

namespace {

// Stands in for the game's relays of the figures' animation events: notes each call with the
// clip time it came at.
struct ClipEventLog : host::Component {
    HOST_TYPE(ClipEventLog, host::Component)
  public:
    struct Call {
        std::string method;
        double time;
    };
    std::vector<Call> calls;
    double start = 0;

    void AttackFx(int type) { Note("AttackFx(" + std::to_string(type) + ")"); }
    void AttackHit() { Note("AttackHit"); }
    void AttackReady() { Note("AttackReady"); }
    void Idle() { Note("Idle"); }
    void SpawnProjectile() { Note("SpawnProjectile"); }
    void ThrowProjectile() { Note("ThrowProjectile"); }

  private:
    void Note(std::string method) {
        calls.push_back({std::move(method), host::Time::Now() - start});
    }
};

struct ClipsTest : ::testing::Test {
    // A figure from its template in content/meshes, with the event log beside its animator.
    host::Animator& Figure(const std::string& name) {
        const Json data = Json::parse(R"({"template": ")" + name +
                                      R"(", "components": [{"type": "ClipEventLog"}]})");
        engine.Batch([&] {
            host::LoadContext context;
            figure = &host::SceneData::BuildObject(data, nullptr, context);
            context.ResolveDeferred();
            EXPECT_TRUE(context.Problems().empty()) << context.Problems().front();
        });
        return *figure->Get<host::Animator>();
    }
    ClipEventLog& Log() const { return *figure->Get<ClipEventLog>(); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Frame(1.f / 60.f);
    }
    // Starts the log's clock now and clears it.
    void Restart() {
        Log().calls.clear();
        Log().start = host::Time::Now();
    }

    host::LogCapture log;
    host::Engine engine;
    host::SceneObject* figure = nullptr;
};

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

HOST_DEFINE_TYPE(ClipEventLog, "ClipEventLog", [](auto& t) {
    t.Method("AttackFx", &ClipEventLog::AttackFx);
    t.Method("AttackHit", &ClipEventLog::AttackHit);
    t.Method("AttackReady", &ClipEventLog::AttackReady);
    t.Method("Idle", &ClipEventLog::Idle);
    t.Method("SpawnProjectile", &ClipEventLog::SpawnProjectile);
    t.Method("ThrowProjectile", &ClipEventLog::ThrowProjectile);
})

// Each attack names its own slash, hits about 0.15 s in and is ready for the next by 0.45 s,
// then the figure stands idle again and can attack once more.
TEST_F(ClipsTest, EachAttackPlaysItsSlashHitsThenIsReadyAndReturnsToIdle) {
    host::Animator& animator = Figure("meshes/PlayerFigure");
    Run(0.5);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    const char* attacks[] = {"AttackUp", "AttackDown", "AttackMiddle", "AttackSpin"};
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(attacks[type]);
        for (int again = 0; again < 2; ++again) {
            Restart();
            animator.SetTrigger(attacks[type]);
            Run(0.6);
            ASSERT_EQ(Log().calls.size(), 3u);
            EXPECT_EQ(Log().calls[0].method, "AttackFx(" + std::to_string(type) + ")");
            EXPECT_LE(Log().calls[0].time, 0.05 + kFrame);
            EXPECT_EQ(Log().calls[1].method, "AttackHit");
            EXPECT_NEAR(Log().calls[1].time, 0.15, 0.02 + kFrame);
            EXPECT_EQ(Log().calls[2].method, "AttackReady");
            EXPECT_GE(Log().calls[2].time, 0.3);
            EXPECT_LE(Log().calls[2].time, 0.45 + kFrame);
            EXPECT_EQ(animator.CurrentState(), "Idle");
        }
    }
    // The spin ends facing forward again.
    EXPECT_NEAR(glm::dot(figure->GetTransform().Forward(), glm::vec3(0, 0, 1)), 1.f, 1e-3f);
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);
}

// The thrower is idle from the start (or it would never throw); a throw takes the throwable
// into the hand, lets it go later, and the thrower is idle again once the clip has ended.
TEST_F(ClipsTest, ThrowerIsIdleAtOnceAndThrowsSpawnThenThrowThenIdle) {
    host::Animator& animator = Figure("meshes/ThrowerFigure");
    engine.Frame(1.f / 60.f);
    ASSERT_FALSE(Log().calls.empty());
    EXPECT_EQ(Log().calls[0].method, "Idle");
    Run(2.0);
    Restart();
    animator.SetTrigger("Throw");
    Run(1.5);
    ASSERT_GE(Log().calls.size(), 3u);
    EXPECT_EQ(Log().calls[0].method, "SpawnProjectile");
    EXPECT_EQ(Log().calls[1].method, "ThrowProjectile");
    EXPECT_GT(Log().calls[1].time, Log().calls[0].time + 0.2);
    EXPECT_EQ(Log().calls[2].method, "Idle");
    EXPECT_NEAR(Log().calls[2].time, 0.8, 2 * kFrame);
    EXPECT_NE(figure->FindChild("Arm/Hand"), nullptr);
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);
}
