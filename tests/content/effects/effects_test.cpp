#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/anim/particle_effect.h"
#include "host/core/engine.h"
#include "host/core/layers.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "host/core/scene_data.h"
#include "host/core/scene_object.h"
#include "host/physics/collider.h"

namespace {

// Builds the template and returns how many load problems and effects it had.
struct Built {
    size_t problems = 0;
    std::vector<host::ParticleEffect*> effects;
};
Built Build(host::Engine& engine, const std::string& name) {
    Built built;
    engine.Batch([&] {
        host::LoadContext context;
        host::SceneData::BuildObject(host::Json{{"template", name}}, nullptr, context);
        context.ResolveDeferred();
        for (const std::string& problem : context.Problems()) ADD_FAILURE() << problem;
        built.problems = context.Problems().size();
        for (host::ParticleEffect* effect : engine.FindAll<host::ParticleEffect>(true))
            built.effects.push_back(effect);
    });
    return built;
}

}  // namespace

// Every effect and look loads without a problem; an effect waits to be played (the game plays
// them), and a burst, once played, shows particles and then ends.
TEST(EffectsTest, EveryEffectAndLookLoadsAndEffectsPlayOnlyWhenAsked) {
    const auto content = host::Resources::ContentFolder();
    for (const char* folder : {"effects", "meshes"}) {
        for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string name = std::string(folder) + "/" + entry.path().stem().string();
            if (name.ends_with("Figure")) continue;  // animated: the clips' tests build them
            SCOPED_TRACE(name);
            host::Engine engine;
            host::LogCapture log;
            const Built built = Build(engine, name);
            EXPECT_EQ(built.problems, 0u);
            engine.Frame(1.f / 60.f);
            for (host::ParticleEffect* effect : built.effects) {
                if (name == "effects/CoinSparkle") continue;  // a glint where it appears
                EXPECT_FALSE(effect->IsPlaying()) << effect->Owner().Path();
                effect->Play();
                for (int i = 0; i < 6; ++i) engine.Frame(1.f / 60.f);
                EXPECT_GT(effect->ParticleCount(), 0u) << effect->Owner().Path();
                if (!effect->looping) {
                    for (int i = 0; i < 120; ++i) engine.Frame(1.f / 60.f);
                    EXPECT_FALSE(effect->IsAlive()) << effect->Owner().Path();
                }
            }
            EXPECT_EQ(log.Count(host::LogLevel::Warning) + log.Count(host::LogLevel::Error), 0u);
            // A look's whole and each of its pieces can be hit and fly on their own, on the
            // game's layers (named in content's layers asset).
            if (name.ends_with("Look") && name != "meshes/GroundLook") {
                std::vector<host::Collider*> colliders = engine.FindAll<host::Collider>(true);
                EXPECT_EQ(colliders.size(), 3u);
                for (host::Collider* collider : colliders) {
                    EXPECT_FALSE(collider->IsTrigger());
                    const host::SceneObject& object = collider->Owner();
                    const char* layer = object.Name() == "Full" ? "Throwable" : "Piece";
                    EXPECT_EQ(object.Layer(), host::Layers::NameToLayer(layer)) << object.Path();
                }
            }
        }
    }
}
