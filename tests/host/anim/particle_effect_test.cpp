/*
 * Checks particle effects by building them from JSON fields, or in code, running engine frames and
 * reading back the particles. Each test makes its engine first, because the helpers work on the
 * current one. Play and Stop control emission, and the engine's frames emit, move and age the
 * particles. The checks read count, age, position, size and colour through the effect's particle
 * view, with lifetimes often chosen so long that nothing dies before it is counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "host/anim/particle_effect.h"
#include "host/core/engine.h"
#include "host/core/scene_data.h"
#include "host/core/scene_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"

using host::Engine;
using host::Json;
using host::ParticleEffect;
using host::SceneObject;

namespace {

constexpr float kFrame = 1.f / 60.f;

// An effect built from scene data, as content authors it.
ParticleEffect& MakeEffect(const std::string& fields, glm::vec3 position = glm::vec3(0.f)) {
    // The given fields are merged over this bare component at the top level only, so a nested
    // value such as "shape" is taken whole. Fields left out keep the component's defaults.
    Json data = Json::parse(R"({"name": "Fx", "components": [{"type": "ParticleEffect"}]})");
    data["components"][0].update(Json::parse(fields));
    data["position"] = {position.x, position.y, position.z};
    host::LoadContext context;
    ParticleEffect* effect = nullptr;
    // The engine keeps the object, so the effect returned is valid until its object is removed or
    // the engine ends.
    Engine::Current().Batch([&] {
        effect = host::SceneData::BuildObject(data, nullptr, context).Get<ParticleEffect>();
        context.ResolveDeferred();
    });
    return *effect;
}

// Rounds to the nearest frame count, because 1.8 / 0.3f comes out just below 6 and cutting it off
// would run only five frames.
void RunFor(double seconds, float dt = kFrame) {
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) Engine::Current().Frame(dt);
}

// Emission ends after 1 s while the particles live for 5, which gives a stretch in which the
// effect no longer emits but still has particles.
constexpr const char* kBurstOf20 = R"({"looping": false, "duration": 1, "rateOverTime": 0,
    "bursts": [{"time": 0, "count": 20}], "startLifetime": 5})";

}  // namespace

TEST(ParticleEffectTest, BurstEmitsItsCountOncePerPlay) {
    Engine engine;
    ParticleEffect& fx = MakeEffect(kBurstOf20);
    engine.Frame();
    EXPECT_EQ(fx.ParticleCount(), 20u);
    fx.Play();  // while emitting: nothing changes
    RunFor(2);
    EXPECT_EQ(fx.ParticleCount(), 20u);
    EXPECT_TRUE(fx.IsPlaying());  // its particles still live
    EXPECT_FALSE(fx.IsEmitting());

    // Emission has ended, so this starts a new pass although the first 20 particles are alive: the
    // new burst joins them and makes 40. Five more seconds outlast both groups.
    fx.Play();
    engine.Frame();
    EXPECT_EQ(fx.ParticleCount(), 40u);
    RunFor(5);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_FALSE(fx.IsPlaying());
}

TEST(ParticleEffectTest, LoopingBurstComesEveryCycleAlsoInLongFrames) {
    Engine engine;
    // The bursts come at 0.1, 0.35, 0.6 and so on up to 1.6, which is seven times 3. The next
    // would be at 1.85. A frame of 0.3 s is longer than a cycle, so it can pass more than one
    // start of a cycle.
    ParticleEffect& fx = MakeEffect(R"({"duration": 0.25, "rateOverTime": 0,
        "bursts": [{"time": 0.1, "count": 3}], "startLifetime": 10})");
    RunFor(1.8, 0.3f);  // the cycles from 0 to 1.5 reach their 0.1 by 1.8
    EXPECT_EQ(fx.ParticleCount(), 21u);
}

TEST(ParticleEffectTest, RateEmitsEvenlyOverTime) {
    Engine engine;
    ParticleEffect& fx = MakeEffect(R"({"rateOverTime": 30, "startLifetime": 10})");
    RunFor(1.8, 0.3f);
    // 30 a second over 1.8 s makes 54, with one to spare for a particle due right at the end of a
    // frame.
    EXPECT_NEAR(static_cast<double>(fx.ParticleCount()), 54.0, 1.0);
    // Emitted at their own moments within a long frame: all ages differ.
    std::vector<float> ages;
    for (size_t i = 0; i < fx.ParticleCount(); ++i) ages.push_back(fx.Particles().At(i).age);
    std::sort(ages.begin(), ages.end());
    // In the sorted list equal ages would stand side by side, so finding no equal neighbours means
    // that no two particles share an age. Emitting a frame's nine particles at one moment would
    // fail here.
    EXPECT_EQ(std::adjacent_find(ages.begin(), ages.end()), ages.end());
}

TEST(ParticleEffectTest, StopLetsParticlesFinishAndTheClearFormRemovesThem) {
    Engine engine;
    ParticleEffect& fx = MakeEffect(R"({"rateOverTime": 50, "startLifetime": 1})");
    RunFor(0.5);
    const size_t live = fx.ParticleCount();
    EXPECT_GT(live, 20u);

    fx.Stop();
    // After Stop the effect counts as not playing at once, even with particles left, and IsAlive
    // is what tells of those. An effect whose emission ran out by itself still counts as playing
    // until its last particle is gone.
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(fx.IsAlive());
    engine.Frame();
    EXPECT_LE(fx.ParticleCount(), live);
    // No particle lives longer than 1 s and none is added after the stop, so this clears them all.
    RunFor(1);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_FALSE(fx.IsAlive());

    fx.Play();
    RunFor(0.5);
    EXPECT_GT(fx.ParticleCount(), 20u);
    // The clearing form empties the pool within the call, with no frame needed.
    fx.Stop(host::ParticleStop::EmittingAndClear);
    EXPECT_EQ(fx.ParticleCount(), 0u);
}

// As the animation manager prepares an effect: play-on-awake off, stopped, shown.
TEST(ParticleEffectTest, WithoutPlayOnAwakeNothingIsEmittedUntilPlayed) {
    Engine engine;
    ParticleEffect& fx = MakeEffect(R"({"rateOverTime": 50})");
    fx.SetPlayOnAwake(false);
    fx.Stop();
    // Hiding and showing the object would start an effect that plays on awake, so this pair shows
    // that the setting is really off.
    fx.Owner().SetActive(false);
    fx.Owner().SetActive(true);
    RunFor(1);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_FALSE(fx.IsPlaying());

    fx.Play();
    RunFor(0.5);
    EXPECT_GT(fx.ParticleCount(), 0u);
    fx.Owner().SetActive(false);  // hidden: stopped and cleared
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_FALSE(fx.IsPlaying());

    // The counterpart with the default setting: it starts by itself, without a call to Play.
    ParticleEffect& awake = MakeEffect(R"({"rateOverTime": 50})");
    RunFor(0.1);
    EXPECT_TRUE(awake.IsPlaying());
    EXPECT_GT(awake.ParticleCount(), 0u);
}

// Each effect draws from its own source, seeded once from the engine's when it is created.
TEST(ParticleEffectTest, SameSeedGivesTheSameParticlesAndLeavesTheGameSequenceAlone) {
    // Each run has an engine of its own, so nothing is carried over from one to the next. It
    // returns four numbers for each particle, and then the next number the engine's own source
    // gives.
    auto run = [](uint64_t seed, float rate) {
        Engine engine({.seed = seed});
        ParticleEffect& fx = MakeEffect(R"({"startSpeed": [1, 4], "startSize": [0.5, 1.5],
            "shape": {"type": "sphere", "radius": 2}, "gravityModifier": 0.5})");
        fx.rateOverTime = rate;
        RunFor(1);
        std::vector<float> values;
        const host::ParticleView particles = fx.Particles();
        for (size_t i = 0; i < particles.Count(); ++i) {
            const glm::vec3 at = particles.Position(i);
            values.insert(values.end(), {at.x, at.y, at.z, particles.Size(i)});
        }
        // Drawn after the particles were emitted: if they used the engine's source, the number
        // would depend on how many there were. The wide range makes an equal number by chance very
        // unlikely.
        return std::pair{values, engine.Rand().Range(0, 1 << 30)};
    };
    const auto [first, gameNumber] = run(7, 40.f);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(7, 40.f).first, first);
    EXPECT_NE(run(8, 40.f).first, first);
    // At 5 a second far fewer particles are emitted than at 40, yet the engine's next number has
    // to be the same.
    EXPECT_EQ(run(7, 5.f).second, gameNumber);  // however many particles were emitted
}

TEST(ParticleEffectTest, PoolIsFixedByTheMaximumCount) {
    Engine engine;
    ParticleEffect& fx = MakeEffect(R"({"rateOverTime": 1000, "maxParticles": 50})");
    // The pool is taken at the first emission, so a frame has to run before its address is worth
    // comparing.
    engine.Frame();
    const void* pool = fx.Particles().Storage();
    RunFor(1);
    EXPECT_EQ(fx.ParticleCount(), 50u);
    // The same address after a second at the limit shows that the storage was not allocated anew,
    // although the rate asks for twenty times what fits.
    EXPECT_EQ(fx.Particles().Storage(), pool);
}

TEST(ParticleEffectTest, ShapesPlaceAndAimParticles) {
    struct Case {
        const char* shape;
        // Gets the point where a particle started and its unit direction, both in the effect's
        // space, and tells whether the shape allows them.
        std::function<bool(glm::vec3 start, glm::vec3 direction)> fits;
    };
    const float cos30 = std::cos(30.f * std::numbers::pi_v<float> / 180.f);
    const Case cases[] = {
        {R"({"type": "sphere", "radius": 2})",
         [](glm::vec3 p, glm::vec3 d) {
             // A direction that points away from the centre has no negative dot product with the
             // start point. The small margins here and below absorb rounding.
             return glm::length(p) <= 2.0001f && glm::dot(p, d) >= -1e-4f;
         }},
        {R"({"type": "hemisphere", "radius": 2})",
         [](glm::vec3 p, glm::vec3 d) {
             return glm::length(p) <= 2.0001f && p.z >= 0.f && d.z >= 0.f;
         }},
        {R"({"type": "cone", "radius": 0.5, "angle": 30})",
         [&](glm::vec3 p, glm::vec3 d) {
             // The cone starts its particles on a disc at z = 0 and opens along +z. An angle of at
             // most 30 degrees to that axis means that the direction's z is at least cos 30, about
             // 0.866.
             return std::abs(p.z) < 1e-6f && glm::length(p) <= 0.5001f && d.z >= cos30 - 1e-4f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Engine engine;
        ParticleEffect& fx =
            MakeEffect(R"({"rateOverTime": 0, "bursts": [{"time": 0, "count": 200}], "shape": )" +
                       std::string(c.shape) + "}");
        engine.Frame();
        ASSERT_EQ(fx.ParticleCount(), 200u);
        for (size_t i = 0; i < fx.ParticleCount(); ++i) {
            const host::Particle p = fx.Particles().At(i);
            const glm::vec3 direction = glm::normalize(p.velocity);
            // The particle has already moved within its first frame, so its start is found by
            // going back along its velocity for its age. That holds only while the velocity is
            // constant, so a case with gravity would not fit in here.
            const glm::vec3 start = p.position - p.velocity * p.age;
            EXPECT_TRUE(c.fits(start, direction)) << start.x << " " << start.y << " " << start.z;
        }
    }
}

TEST(ParticleEffectTest, LocalParticlesFollowTheEffectAndWorldOnesStayBehind) {
    for (const char* space : {"local", "world"}) {
        SCOPED_TRACE(space);
        Engine engine;
        // With no speed and a radius of 0 the particle starts on the effect's origin and stays
        // there, so any change of its place comes from moving the effect.
        ParticleEffect& fx = MakeEffect(R"({"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}],
                "startSpeed": 0, "shape": {"type": "sphere", "radius": 0}, "simulationSpace": ")" +
                                            std::string(space) + "\"}",
                                        {1, 0, 0});
        engine.Frame();
        fx.GetTransform().SetPosition({5, 0, 0});
        engine.Frame();
        // Stored positions are in the effect's simulation space. The matrix turns them into world
        // positions for both kinds, so a reader need not ask which one is in use.
        const glm::vec3 world =
            glm::vec3(fx.SimulationToWorld() * glm::vec4(fx.Particles().Position(0), 1.f));
        // Made a std::string so that the text is compared and not the two pointers.
        EXPECT_NEAR(world.x, space == std::string("local") ? 5.f : 1.f, 1e-5);
    }
}

TEST(ParticleEffectTest, GravitySizeAndColourFollowTheParticlesLife) {
    Engine engine;
    ParticleEffect& fx = MakeEffect(R"({"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}],
        "startSpeed": 0, "startLifetime": 2, "startSize": 3, "startColor": [1, 0.5, 0, 1],
        "gravityModifier": 2, "sizeOverLifetime": [[0, 1], [1, 0]],
        "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]})");
    // One second is half of the particle's life, so both curves are read at 0.5: size 3 * 0.5 =
    // 1.5 and alpha 1 * 0.5. Green keeps its start value of 0.5, as its curve stays at 1.
    RunFor(1);
    const host::ParticleView particles = fx.Particles();
    EXPECT_NEAR(particles.At(0).velocity.y, -2 * 9.81f * 1.f, 1e-3);
    EXPECT_NEAR(particles.Size(0), 1.5f, 1e-3);
    EXPECT_NEAR(particles.Color(0).y, 0.5f, 1e-5);
    EXPECT_NEAR(particles.Color(0).w, 0.5f, 1e-3);
}

TEST(ParticleEffectTest, AdvancesOnScaledTime) {
    Engine engine;
    ParticleEffect& fx = MakeEffect(R"({"rateOverTime": 50})");
    // With time stopped, frames still run but emit nothing, since the rate counts scaled seconds.
    host::Time::SetTimeScale(0.f);
    RunFor(1);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    host::Time::SetTimeScale(1.f);
    RunFor(1);
    EXPECT_GT(fx.ParticleCount(), 0u);
}

TEST(ParticleEffectTest, AuthoredFieldsReadBackFromTheDump) {
    Engine engine;
    ParticleEffect& fx = MakeEffect(R"({"duration": 2, "looping": false, "playOnAwake": false,
        "bursts": [{"time": 0.5, "count": 4}], "startSpeed": [1, 2], "startSize": 0.5,
        "startColor": [[1, 0, 0, 1], [0, 0, 1, 1]], "sizeOverLifetime": [[0, 1], [1, 0.25]],
        "shape": {"type": "hemisphere", "radius": 3}, "simulationSpace": "world",
        "blend": "additive", "maxParticles": 64})");
    const Json dumped = host::SceneData::Dump(fx.Owner());
    Json rebuilt = dumped;
    // Only the components are compared, so the copy may have a name of its own.
    rebuilt["name"] = "Copy";
    host::LoadContext context;
    SceneObject& copy = host::SceneData::BuildObject(rebuilt, nullptr, context);
    EXPECT_EQ(host::SceneData::Dump(copy)["components"], dumped["components"]);
    EXPECT_EQ(copy.Get<ParticleEffect>()->blend, host::ParticleBlend::Additive);
    // The effect is at index 1 although it was the only component authored, because the dump lists
    // another one before it.
    EXPECT_EQ(dumped["components"][1]["shape"]["type"], "hemisphere");
}

// Particles die in any order while the pool stays packed: after every frame the live ones are
// exactly those whose lifetime is longer than the age they share.
TEST(ParticleEffectTest, EachParticleLivesItsOwnLifetime) {
    Engine engine;
    ParticleEffect& fx = MakeEffect(R"({"looping": false, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 37}], "startLifetime": [0.05, 0.6]})");
    engine.Frame(kFrame);
    std::vector<float> lifetimes;
    // One frame is about 0.017 s and the shortest lifetime 0.05 s, so all 37 are still there to be
    // noted.
    for (size_t i = 0; i < fx.ParticleCount(); ++i)
        lifetimes.push_back(fx.Particles().At(i).lifetime);
    ASSERT_EQ(lifetimes.size(), 37u);
    std::sort(lifetimes.begin(), lifetimes.end());
    while (fx.ParticleCount() > 0) {
        const float age = fx.Particles().At(0).age;
        std::vector<float> live;
        for (size_t i = 0; i < fx.ParticleCount(); ++i) {
            // The burst emits all particles at one moment and they age by the same steps, so their
            // ages are equal to the last bit.
            EXPECT_EQ(fx.Particles().At(i).age, age);
            live.push_back(fx.Particles().At(i).lifetime);
        }
        std::sort(live.begin(), live.end());
        // Finds the first lifetime strictly greater than the age, so a particle whose lifetime
        // equals its age counts as dead.
        const auto firstLiving = std::upper_bound(lifetimes.begin(), lifetimes.end(), age);
        EXPECT_EQ(live, std::vector<float>(firstLiving, lifetimes.end())) << "at " << age;
        engine.Frame(kFrame);
    }
}

// Every particle's size and colour are its start values times its curves at its age, whichever
// stretch of a curve it is in: before the first key, between keys, at a repeated key, past the
// last; also for keys out of order, for channels a curve holds at one value, and after the
// curves change under live particles.
TEST(ParticleEffectTest, SizeAndColourFollowEveryPartOfTheirCurves) {
    // The two curves as JSON lists of [fraction of life, value]. Two keys at one fraction, as at
    // 0.4 below, make the value jump there.
    struct Curves {
        const char* size;
        const char* color;
    };
    const Curves cases[][2] = {
        {{"[[0.1, 0.5], [0.4, 2], [0.4, 1], [0.9, 0.25]]",
          "[[0.2, [1, 1, 1, 1]], [0.5, [0.5, 0, 1, 0.8]], [0.8, [0, 1, 0, 0]]]"},
         {"[[0.6, 1], [0.3, 2], [1, 0]]", "[[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]"}},
        // Held channels, then other held values, then moving ones.
        {{"[]", "[[0, [1, 0.5, 1, 1]], [0.7, [1, 0.5, 1, 0.9]], [1, [1, 0.5, 1, 0]]]"},
         {"[[0, 0.5], [1, 0.5]]", "[[0, [0.25, 0.5, 2, 1]]]"}},
        {{"[[0, 0.5], [1, 0.5]]", "[[0, [0.25, 0.5, 2, 1]]]"},
         {"[[0, 1], [1, 0.2]]", "[[0, [1, 1, 1, 1]], [1, [0, 0.5, 1, 0]]]"}},
    };
    // Writes straight into the effect's fields and tells it nothing, so the effect has to pick up
    // changed curves by itself.
    auto setCurves = [](ParticleEffect& fx, const Curves& curves) {
        host::LoadContext context;
        host::FieldCodec<host::LifetimeCurve<float>>::Read(Json::parse(curves.size),
                                                           fx.sizeOverLifetime, context);
        host::FieldCodec<host::LifetimeCurve<glm::vec4>>::Read(Json::parse(curves.color),
                                                               fx.colorOverLifetime, context);
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(std::string(before.size) + " " + before.color);
        Engine engine;
        ParticleEffect& fx = MakeEffect(R"({"rateOverTime": 200, "startLifetime": [0.2, 0.5],
            "startSize": [0.5, 2], "startColor": [[1, 0, 0, 1], [0, 1, 1, 0.5]]})");
        setCurves(fx, before);
        for (int frame = 0; frame < 40; ++frame) {
            // After a third of a second particles of many ages are alive, so the new curves apply
            // to some that were emitted under the old ones.
            if (frame == 20) setCurves(fx, after);
            engine.Frame(kFrame);
            const host::ParticleView particles = fx.Particles();
            for (size_t i = 0; i < particles.Count(); ++i) {
                const host::Particle p = particles.At(i);
                const float fraction = p.age / p.lifetime;
                // The curve's own Evaluate gives the expected value, so this checks that what the
                // view reports for many particles agrees with evaluating one at a time.
                ASSERT_NEAR(particles.Size(i), p.startSize * fx.sizeOverLifetime.Evaluate(fraction),
                            1e-6)
                    << "frame " << frame << " at " << fraction;
                const glm::vec4 color = p.startColor * fx.colorOverLifetime.Evaluate(fraction);
                for (int c = 0; c < 4; ++c)
                    ASSERT_NEAR(particles.Color(i)[c], color[c], 1e-6)
                        << "frame " << frame << " at " << fraction;
            }
        }
    }
}

// Fields set after the effect was added, as code makes one, size its pool: it is taken when
// the effect first emits, not at creation with the default count.
TEST(ParticleEffectTest, AnEffectMadeInCodeTakesThePoolItsFieldsAskFor) {
    Engine engine;
    ParticleEffect& fx = engine.CreateObject("Fx").Add<ParticleEffect>();
    fx.rateOverTime = 1000.f;
    fx.maxParticles = 40;
    // No frame has run yet, so nothing was emitted and no pool is taken. Both fields set above can
    // therefore still decide its size.
    EXPECT_EQ(fx.Particles().Capacity(), 0u);
    // The rate would give 500 particles in this time, so the count is held by the pool and not by
    // the rate.
    RunFor(0.5);
    EXPECT_EQ(fx.Particles().Capacity(), 40u);
    EXPECT_EQ(fx.ParticleCount(), 40u);

    fx.maxParticles = 60;  // a larger count takes effect at the next emission
    RunFor(0.5);
    EXPECT_EQ(fx.Particles().Capacity(), 60u);
    EXPECT_EQ(fx.ParticleCount(), 60u);
}

// The stage advances only effects with something alive: one that falls quiet and plays again,
// one played while disabled, and one removed while its particles live all keep to their plays.
TEST(ParticleEffectTest, QuietEffectsPlayAgainAndRemovedOnesLeaveTheStage) {
    Engine engine;
    ParticleEffect& fx = MakeEffect(R"({"playOnAwake": false, "looping": false, "duration": 0.1,
        "rateOverTime": 0, "bursts": [{"time": 0, "count": 5}], "startLifetime": 0.2})");
    fx.Play();
    // The burst's particles die after 0.2 s and emission ends at 0.1 s, so the effect has fallen
    // quiet well before the next Play.
    RunFor(0.5);
    EXPECT_FALSE(fx.IsAlive());
    fx.Play();
    engine.Frame(kFrame);
    EXPECT_EQ(fx.ParticleCount(), 5u);

    fx.Owner().SetActive(false);
    fx.Play();  // waits for the object to show
    RunFor(0.1);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    // Play on awake is off, so the burst that follows can only come from the Play made while
    // hidden.
    fx.Owner().SetActive(true);
    engine.Frame(kFrame);
    EXPECT_EQ(fx.ParticleCount(), 5u);

    // This one loops and emits all the time, so both effects are still being advanced when they
    // are removed one after the other.
    ParticleEffect& other = MakeEffect(R"({"rateOverTime": 100})");
    engine.Frame(kFrame);
    engine.RemoveNow(fx.Owner());
    engine.RemoveNow(other.Owner());
    RunFor(0.1);  // nothing of theirs is advanced
    // A new effect must still be taken up after the removals. Its rate gives about 10 particles in
    // 0.1 s, well above the bound.
    ParticleEffect& later = MakeEffect(R"({"rateOverTime": 100})");
    RunFor(0.1);
    EXPECT_GT(later.ParticleCount(), 5u);
}

// A renderer reads the particles in one pass, four at a time: it sees each live particle once,
// in order, as read one by one, also in a last group that is not full.
TEST(ParticleEffectTest, ReadingInOnePassSeesEachParticleAsReadOneByOne) {
    Engine engine;
    ParticleEffect& fx = MakeEffect(R"({"rateOverTime": 0, "bursts": [{"time": 0, "count": 7}],
        "startLifetime": [0.5, 1], "startSize": [0.5, 2], "startColor": [[1, 0, 0, 1], [0, 1, 1, 0.5]],
        "sizeOverLifetime": [[0, 1], [1, 0.2]], "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [0, 1, 1, 0]]]})");
    // Shorter than the shortest lifetime of 0.5 s, so all seven are alive: one full group of four
    // and a last one of three.
    RunFor(0.2);
    const host::ParticleView particles = fx.Particles();
    ASSERT_EQ(particles.Count(), 7u);
    size_t i = 0;
    particles.ForEach([&](glm::vec3 at, float size, const glm::vec4& color) {
        // Stops a pass that reports too many particles before it reads past the last one. The
        // count after the pass catches one that reports too few.
        ASSERT_LT(i, particles.Count());
        EXPECT_EQ(at, particles.Position(i));
        EXPECT_EQ(size, particles.Size(i));
        EXPECT_EQ(color, particles.Color(i));
        ++i;
    });
    EXPECT_EQ(i, 7u);
}
