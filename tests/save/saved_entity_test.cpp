/*
 * Checks which manager serves an entity, which entity a listener belongs to, and who is left out
 * of saving. The scene tests arrange special cases in the Start callback, before the first frame,
 * then change values, play past the two-second autosave check and compare the stored JSON exactly.
 * The last test needs no saving and uses a bare engine.
 */
#include "save/saved_entity.h"

#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "host/core/transform.h"
#include "save/util/guid.h"
#include "tests/save/save_scene.h"

namespace save_testing {
namespace {

// Neither a listener's owner nor a listener: a component with no part in saving.
class Bystander : public host::Component {
    HOST_TYPE(Bystander, host::Component)
};

}  // namespace

HOST_DEFINE_TYPE(Bystander, "Bystander", host::NoFields)

namespace {

TEST(SavedEntity, IsServedByItsOwnManagerElseByTheLiveOne) {
    SaveScene scene;
    SaveManager* second = nullptr;
    scene.Start({{"gold"}, {"gems"}}, [&] {
        second = &scene.Engine().CreateObject("Second").Add<SaveManager>();
        // Only gems is assigned a manager by hand; gold is left to fall back on the live instance.
        scene.EntityAt("gems").saveManager = second;
    });
    // The one created last is the live instance.
    EXPECT_EQ(SaveManager::Instance(), second);
    EXPECT_EQ(scene.EntityAt("gems").SaveManager(), second);
    EXPECT_EQ(scene.EntityAt("gold").SaveManager(), second);
    // The fallback is also held in the entity's own field by now.
    EXPECT_EQ(scene.EntityAt("gold").saveManager.Get(), second);

    // The first manager is still in the scene, but it does not become the live instance again, and
    // gems' handle to the removed one reads as null.
    scene.Engine().RemoveNow(scene.Find("Second"));
    EXPECT_EQ(SaveManager::Instance(), nullptr);
    EXPECT_EQ(scene.EntityAt("gems").SaveManager(), nullptr);
}

TEST(SavedEntity, IgnoredEntitiesAndStrayListenersTakeNoPartInSaving) {
    SaveScene scene;
    Tally* ignored = nullptr;
    Tally* anonymous = nullptr;
    Tally* stray = nullptr;
    // The false leaves out the SavedObjectController, so a Tally is the only listener on these
    // two.
    scene.Start({{"gold"}, {"off", "", false}, {"anon", "", false}}, [&] {
        scene.EntityAt("off").ignore = true;
        // An empty id alone makes Ignore() true, without the flag that "off" uses.
        scene.EntityAt("anon").id.clear();
        ignored = &scene.Add<Tally>("off");
        anonymous = &scene.Add<Tally>("anon");
        stray = &scene.Engine().CreateObject("stray").Add<Tally>();
        scene.Engine().CreateObject("bystander").Add<Bystander>();
    });
    EXPECT_TRUE(scene.EntityAt("off").Ignore());
    EXPECT_TRUE(scene.EntityAt("anon").Ignore());

    ignored->Set(1);
    anonymous->Set(2);
    stray->Set(3);
    SaveManager::Refresh(stray);
    Bystander& bystander = *scene.Find("bystander").Get<Bystander>();
    SavedEntity* found = nullptr;
    EXPECT_FALSE(SaveManager::TryGetSavedEntity(&bystander, found));
    EXPECT_FALSE(SaveManager::TryGetSavedEntity(stray, found));
    // Being ignored keeps an entity out of saving, not out of lookup: its listener still finds it.
    EXPECT_TRUE(SaveManager::TryGetSavedEntity(ignored, found));
    EXPECT_EQ(found, &scene.EntityAt("off"));

    scene.Value("gold").SetValue(4);
    scene.Play(2.1f);
    scene.FinishSave();
    EXPECT_EQ(scene.StoredText(), R"({"entities":{"gold":{"data":{"value":4}}}})");
    // Zero counts show more than the text does: these listeners were never even asked, although
    // each was marked dirty.
    for (Tally* t : {ignored, anonymous, stray}) {
        EXPECT_EQ(t->loads, 0);
        EXPECT_EQ(t->saves, 0);
    }
}

TEST(SavedEntity, ListenersBelowItUseItsRecordAndRemovedOnesAreLeftOut) {
    SaveScene scene;
    Tally* kept = nullptr;
    SavedObjectController* removed = nullptr;
    scene.Start({{"gold", "", false}}, [&] {
        // Neither child has a SavedEntity of its own, so the one on the parent owns both
        // listeners.
        host::Transform& gold = scene.Find("gold").GetTransform();
        kept = &scene.Engine().CreateObject("child", &gold).Add<Tally>();
        removed = &scene.Engine().CreateObject("other", &gold).Add<SavedObjectController>();
    });
    kept->Set(2);
    removed->SetValue(5);
    // Removed after its change but before the autosave check, so the pending 5 never reaches the
    // record.
    scene.Engine().RemoveNow(scene.Find("other"));
    scene.Play(2.1f);
    scene.FinishSave();
    EXPECT_EQ(scene.StoredText(), R"({"entities":{"gold":{"data":{"count":2}}}})");
}

TEST(SavedEntity, ResetGivesAnEntityWithoutIdARandomGuid) {
    host::Engine engine;
    auto& entity = engine.CreateObject("e").Add<SavedEntity>();
    entity.Reset();
    // The fixed 4 is the GUID version, and [89ab] the variant bits of a random GUID.
    EXPECT_TRUE(std::regex_match(
        entity.id,
        std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << entity.id;
    const std::string first = entity.id;
    // A second Reset must keep the id, as stored data is found by it.
    entity.Reset();
    EXPECT_EQ(entity.id, first);

    std::set<std::string> ids;
    // The set drops duplicates, so a single repeat would leave fewer than 1000.
    for (int i = 0; i < 1000; ++i) ids.insert(EntitySaveSystem::Util::NewGuid());
    EXPECT_EQ(ids.size(), 1000u);
}

}  // namespace
}  // namespace save_testing
