/*
 * Runs whole scenes through the save manager, from a changed value over the periodic check to the
 * stored text and back into the listeners at the next start. The usual path is to start a scene,
 * set values, play past the 2-second check and call FinishSave before looking at StoredText,
 * because the text is built and written in the background. Other tests get in the way on purpose,
 * with unreadable documents, throwing listeners, a blocked folder or a manager removed halfway.
 * Logged errors and warnings are compared or counted, so a message repeated at each retry would
 * show up.
 */
#include "save/save_manager.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/scene_data.h"
#include "host/core/transform.h"
#include "host/platform/event_log.h"
#include "host/platform/files.h"
#include "host/platform/preferences.h"
#include "save/document/document_format.h"
#include "save/util/digest.h"
#include "tests/save/save_scene.h"
#include "tests/support/temp_folder.h"

namespace save_testing {
namespace {

using Strings = std::vector<std::string>;

TEST(SaveManager, AChangeIsWrittenAtTheFirstCheckAfterIt) {
    SaveScene scene;
    scene.Start({{"gold"}});
    EXPECT_EQ(scene.Value("gold").value, 0);
    EXPECT_EQ(scene.Infos(), Strings{"[SaveManager::LoadData] save_data"});

    scene.Value("gold").SetValue(5);
    // Both changes fall before the same check, so they end in one save that holds the later value,
    // 6.
    scene.Value("gold").SetValue(6);
    scene.Play(1.9f);
    EXPECT_EQ(scene.StoredText(), "");  // the next check is 2 s after the start
    scene.Play(0.2f);
    scene.FinishSave();
    EXPECT_EQ(scene.StoredText(), R"({"entities":{"gold":{"data":{"value":6}}}})");
    // A single save leaves two files, the document and a numbered backup.
    EXPECT_EQ(scene.FilesInDataFolder(), (Strings{"save_data.bak-1.json", "save_data.json"}));

    // Six seconds take in several more checks, and none of them may save.
    scene.Play(6);
    EXPECT_EQ(scene.SaveCount(), 1u);  // nothing changed since
    EXPECT_TRUE(scene.Errors().empty());
}

TEST(SaveManager, ASaveAfterTheDataFolderIsSetAnewGoesToTheNewFolder) {
    SaveScene scene;
    scene.Start({{"gold"}});
    scene.Value("gold").SetValue(5);
    scene.Play(2.1f);
    scene.FinishSave();
    const testing_support::TempDataFolder moved;  // the data folder from here on
    scene.Value("gold").SetValue(7);
    scene.Play(2.1f);
    scene.FinishSave();
    EXPECT_EQ(host::files::ReadAll(moved / "save_data.json"),
              R"({"entities":{"gold":{"data":{"value":7}}}})");
    // StoredText still looks in the scene's first folder, where the file from before the move must
    // keep its 5.
    EXPECT_EQ(scene.StoredText(), R"({"entities":{"gold":{"data":{"value":5}}}})");
}

TEST(SaveManager, StateComesBackAtTheNextStartFromEitherLocation) {
    for (Location location : {Location::Preferences, Location::DataFolder}) {
        SCOPED_TRACE(static_cast<int>(location));
        SaveScene scene(location);
        scene.Start({{"gold"}, {"gems", "gold"}});
        scene.Value("gold").SetValue(12);
        scene.Value("gems").SetValue(-3);
        scene.Play(2.1f);
        scene.FinishSave();
        EXPECT_EQ(scene.StoredText(),
                  R"({"entities":{"gold":{"data":{"value":12}},"gems":{"data":{"value":-3}}}})");
        // Whichever location is chosen, the other must stay empty.
        if (location == Location::Preferences) {
            EXPECT_FALSE(std::filesystem::exists(scene.Folder() / "save_data.json"));
        } else {
            EXPECT_FALSE(host::Preferences::HasKey("save_data"));
        }

        // The same entities start again without their values being set, so 12 and -3 can come from
        // the stored document alone.
        scene.Restart();
        scene.Start({{"gold"}, {"gems", "gold"}});
        EXPECT_EQ(scene.Value("gold").value, 12);
        EXPECT_EQ(scene.Value("gems").value, -3);
    }
}

// No entity has the id "old", and its record holds things a plain int listener could not carry: an
// unsigned number beyond the signed 64-bit range, nested JSON, a boolean and a null. The key
// "extra" in gold's record is not touched by its listener and must survive next to the new value.
TEST(SaveManager, RecordsOfOtherIdsAndNullRecordsAreWrittenBackUnchanged) {
    SaveScene scene;
    scene.Store(
        R"({"entities":{"old":{"data":{"big":18446744073709551615,"nested":{"a":[1,2.5,"x"]},)"
        R"("flag":true,"none":null,"f":1e-07}},"gold":{"data":{"value":7,"extra":0.1}},)"
        R"("ghost":null}})");
    Tally* ghost = nullptr;
    scene.Start({{"gold"}, {"ghost", "", false}}, [&] { ghost = &scene.Add<Tally>("ghost"); });
    EXPECT_EQ(scene.Value("gold").value, 7);
    // A null record is not replaced by an empty one, so the entity stays without data.
    EXPECT_EQ(scene.EntityAt("ghost").SavedData(), nullptr);

    scene.Value("gold").SetValue(8);
    // The ghost's tally changes too, but without a record it is not asked to save, and null goes
    // back into the document.
    ghost->Set(5);
    scene.Play(2.1f);
    scene.FinishSave();
    EXPECT_EQ(
        scene.StoredText(),
        R"({"entities":{"old":{"data":{"big":18446744073709551615,"nested":{"a":[1,2.5,"x"]},)"
        R"("flag":true,"none":null,"f":1e-07}},"gold":{"data":{"value":8,"extra":0.1}},)"
        R"("ghost":null}})");
    EXPECT_EQ(ghost->loads, 0);
    EXPECT_EQ(ghost->saves, 0);
}

TEST(SaveManager, EntitiesWithOneIdShareOneRecord) {
    SaveScene scene;
    Tally* tally = nullptr;
    scene.Start({{"a"}, {"b", "", false}}, [&] {
        // The id changes inside the setup callback, early enough for the load to give both
        // entities the record "a".
        scene.EntityAt("b").id = "a";
        tally = &scene.Add<Tally>("b");
    });
    ASSERT_NE(scene.EntityAt("a").SavedData(), nullptr);
    EXPECT_EQ(scene.EntityAt("a").SavedData(), scene.EntityAt("b").SavedData());

    scene.Value("a").SetValue(4);
    tally->Set(9);
    scene.Play(2.1f);
    scene.FinishSave();
    // Each listener writes its own key, so value and count end up side by side in the one record.
    EXPECT_EQ(scene.StoredText(), R"({"entities":{"a":{"data":{"value":4,"count":9}}}})");
}

TEST(SaveManager, AChangeDuringASaveIsSavedAtTheFirstCheckAfterTheWrite) {
    SaveScene scene;
    scene.Start({{"gold"}});
    scene.Value("gold").SetValue(1);
    while (!scene.Manager().IsSaving()) scene.Frame(0.1f);
    scene.Value("gold").SetValue(2);  // the text of 1 is being built
    scene.FinishSave();
    // The save under way keeps what it collected, 1; the later 2 leaves the manager dirty for the
    // next save.
    EXPECT_EQ(scene.StoredText(), R"({"entities":{"gold":{"data":{"value":1}}}})");
    EXPECT_TRUE(scene.Manager().IsDirty());

    // The wait for the next check starts anew after the write: 1.5 s is too short, and 0.6 s more
    // makes 2.1 s.
    scene.Play(1.5f);
    EXPECT_EQ(scene.SaveCount(), 1u);
    scene.Play(0.6f);
    scene.FinishSave();
    EXPECT_EQ(scene.StoredText(), R"({"entities":{"gold":{"data":{"value":2}}}})");
    EXPECT_EQ(scene.SaveCount(), 2u);
}

// Saves reuse the last one's text buffer: a shorter document must not keep the old tail.
TEST(SaveManager, EachSaveWritesExactlyItsOwnDocument) {
    SaveScene scene;
    scene.Start({{"gold"}, {"gems"}});
    // The second document is 14 characters shorter than the first, as 16 characters of numbers
    // shrink to 2, and the third is longer again.
    const std::pair<int, int> values[] = {{123456789, -987654}, {7, 8}, {-1, 100000}};
    for (const auto& [gold, gems] : values) {
        scene.Value("gold").SetValue(gold);
        scene.Value("gems").SetValue(gems);
        scene.Play(2.1f);
        scene.FinishSave();
        EXPECT_EQ(scene.StoredText(), R"({"entities":{"gold":{"data":{"value":)" +
                                          std::to_string(gold) + R"(}},"gems":{"data":{"value":)" +
                                          std::to_string(gems) + "}}}}");
    }
}

// Reading the record again would revert what the others changed since the last collection
// (money 990 back to the stored 100).
TEST(SaveManager, ALateListenerOrARefreshRevertsNoChangeNotYetCollected) {
    SaveScene scene;
    scene.Store(R"({"entities":{"gold":{"data":{"count":100,"value":4}}}})");
    Tally* first = nullptr;
    // Just the tally listens at first, so nothing has read the stored "value":4 until the late
    // listener comes.
    scene.Start({{"gold", "", false}}, [&] { first = &scene.Add<Tally>("gold"); });
    EXPECT_EQ(first->count, 100);

    first->Set(990);
    // The new object has no SavedEntity of its own; as a child of gold it joins gold's entity and
    // reads gold's record.
    auto& late = scene.Engine()
                     .CreateObject("late", &scene.Find("gold").GetTransform())
                     .Add<SavedObjectController>();
    EXPECT_EQ(late.value, 4);  // the new listener reads the record
    // The first listener was not loaded again, so its 990 has not gone back to 100.
    EXPECT_EQ(first->loads, 1);
    EXPECT_EQ(first->count, 990);

    host::SceneObject& other = scene.Engine().CreateObject("other");
    other.Add<SavedEntity>().id = "other";
    // Refreshing the listener of another entity gives that entity a record, and must leave gold's
    // listeners and its pending change alone.
    SaveManager::Refresh(&other.Add<SavedObjectController>());
    EXPECT_NE(other.Get<SavedEntity>()->SavedData(), nullptr);
    EXPECT_EQ(first->loads, 1);
    EXPECT_TRUE(scene.EntityAt("gold").IsDirty());

    scene.Play(2.1f);
    scene.FinishSave();
    // Nothing was changed on "other", so its new record is written with empty data.
    EXPECT_EQ(scene.StoredText(),
              R"({"entities":{"gold":{"data":{"count":990,"value":4}},"other":{"data":{}}}})");
}

TEST(SaveManager, AnUnreadableStoredDocumentIsKeptAsideAndSavingGoesOn) {
    // The cases cover text that breaks off, bytes that are not JSON, and valid JSON of the wrong
    // shape, such as a list at the top or a number where the entities belong.
    const struct {
        Location location;
        std::string stored;
    } cases[] = {
        {Location::DataFolder, R"({"entities":{"gold":{"data":{"value":)"},
        {Location::DataFolder, "[1,2]"},
        {Location::DataFolder, "\x01\xff garbage"},
        {Location::DataFolder, R"({"entities":5})"},
        {Location::Preferences, R"({"entities":{"gold")"},
        {Location::Preferences, R"({"entities":{"gold":[]}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SaveScene scene(c.location);
        scene.Store(c.stored);
        scene.Start({{"gold"}});

        // One warning per bad document, and it has to tell where the old text went.
        const Strings warnings = scene.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings[0].starts_with(
            "[SaveManager::LoadData] The stored save_data cannot be read ("))
            << warnings[0];
        if (c.location == Location::DataFolder) {
            const Strings files = scene.FilesInDataFolder();
            ASSERT_EQ(files.size(), 1u);
            EXPECT_TRUE(files[0].starts_with("save_data.corrupt-") && files[0].ends_with(".json"))
                << files[0];
            // The text set aside must equal the stored one byte for byte, so that nothing is lost
            // when the next save writes a new document.
            EXPECT_EQ(host::files::ReadAll(scene.Folder() / files[0]), c.stored);
        } else {
            // The key's ending is not known beforehand, so it is cut out of the warning, from the
            // end of the marker up to the next comma.
            const std::string marker = "kept as the preferences key ";
            const size_t at = warnings[0].find(marker);
            ASSERT_NE(at, std::string::npos);
            const std::string key = warnings[0].substr(
                at + marker.size(), warnings[0].find(',', at) - at - marker.size());
            EXPECT_TRUE(key.starts_with("save_data.corrupt-")) << key;
            EXPECT_EQ(host::Preferences::GetString(key), c.stored);
        }
        EXPECT_NE(scene.EntityAt("gold").SavedData(), nullptr);
        EXPECT_EQ(scene.Value("gold").value, 0);

        scene.Value("gold").SetValue(6);
        scene.Play(2.1f);
        scene.FinishSave();
        EXPECT_EQ(scene.StoredText(), R"({"entities":{"gold":{"data":{"value":6}}}})");

        scene.Restart();
        scene.Start({{"gold"}});
        EXPECT_EQ(scene.Value("gold").value, 6);
        // The count is still 1 after the restart, so the new document was read without another
        // warning.
        EXPECT_EQ(scene.Warnings().size(), 1u);
    }
}

// One listener that always fails must not keep every other entity from being saved.
TEST(SaveManager, AFailingListenerIsLeftOutAndEverythingElseIsSaved) {
    SaveScene scene;
    Tally* tally = nullptr;
    // Gold has two listeners here, its controller and the tally, and just the tally will fail.
    scene.Start({{"gold"}, {"gems"}}, [&] { tally = &scene.Add<Tally>("gold"); });
    tally->failSave = true;
    tally->Set(1);
    scene.Value("gold").SetValue(2);
    scene.Value("gems").SetValue(3);
    scene.Play(2.1f);
    scene.FinishSave();
    // Gold's record is written with the part that could be collected: the value 2 is there and the
    // tally's count is missing.
    EXPECT_EQ(scene.StoredText(),
              R"({"entities":{"gold":{"data":{"value":2}},"gems":{"data":{"value":3}}}})");
    EXPECT_TRUE(scene.EntityAt("gold").IsDirty());  // collected again at the next check
    EXPECT_FALSE(scene.EntityAt("gems").IsDirty());
    const Strings failed{
        "[SaveManager::SaveData] Collecting \"gold\" failed: the tally cannot be counted"};
    EXPECT_EQ(scene.Errors(), failed);

    // Gold is not changed again; it is collected at this check because it stayed dirty after the
    // failure.
    scene.Value("gems").SetValue(4);
    scene.Play(2.f);
    scene.FinishSave();
    // The tally counts attempts, failed ones included: one at each of the two checks.
    EXPECT_EQ(tally->saves, 2);
    EXPECT_EQ(scene.Errors(), failed);  // the same failure again
    EXPECT_EQ(scene.StoredText(),
              R"({"entities":{"gold":{"data":{"value":2}},"gems":{"data":{"value":4}}}})");

    // Once the tally works again, its count of 1 is saved without another Set, since the entity
    // was still dirty.
    tally->failSave = false;
    scene.Play(2.f);
    scene.FinishSave();
    EXPECT_EQ(
        scene.StoredText(),
        R"({"entities":{"gold":{"data":{"value":2,"count":1}},"gems":{"data":{"value":4}}}})");
    EXPECT_FALSE(scene.EntityAt("gold").IsDirty());
}

// Game code may throw values that are not std::exceptions; saving and loading recover from
// those as well.
TEST(SaveManager, ListenersFailingWithAnyThrownValueAreRecoveredFrom) {
    SaveScene scene;
    scene.Store(R"({"entities":{"gold":{"data":{"count":3}},"gems":{"data":{"value":4}}}})");
    Tally* gold = nullptr;
    scene.Start({{"gold", "", false}, {"gems"}}, [&] {
        gold = &scene.Add<Tally>("gold");
        // With failOddly the thrown value carries no message to quote, so the log says "an unknown
        // error".
        gold->failLoad = gold->failOddly = true;
    });
    EXPECT_EQ(scene.Value("gems").value, 4);
    // The entity whose load failed gets no record, which keeps later saves from overwriting the
    // stored count of 3.
    EXPECT_EQ(scene.EntityAt("gold").SavedData(), nullptr);
    EXPECT_EQ(scene.Errors(), Strings{"[SaveManager::LoadData] The record \"gold\" cannot be "
                                      "loaded and is kept as it was: an unknown error"});

    // A second listener joins gems after the load and fails on saving, so both directions are
    // tried in one scene.
    Tally* gems = &scene.Add<Tally>("gems");
    gems->failSave = gems->failOddly = true;
    gems->Set(1);
    scene.Play(2.1f);
    scene.FinishSave();
    EXPECT_TRUE(scene.Manager().IsDirty());
    EXPECT_TRUE(scene.EntityAt("gems").IsDirty());
    EXPECT_EQ(scene.Errors().back(),
              "[SaveManager::SaveData] Collecting \"gems\" failed: an unknown error");

    gems->failSave = false;
    scene.Play(2.f);
    scene.FinishSave();
    // Gold's record is still as it was stored, and gems now has the count that could not be
    // collected before.
    EXPECT_EQ(
        scene.StoredText(),
        R"({"entities":{"gold":{"data":{"count":3}},"gems":{"data":{"value":4,"count":1}}}})");
}

TEST(SaveManager, AFailingWriteIsRetriedEachFrameAndEachDistinctErrorLoggedOnce) {
    SaveScene scene;
    scene.Start({{"gold"}});
    std::vector<std::string> saveEvents;  // "<bytes> <digest>"
    host::GetEventLog(scene.Engine())
        .SetSink([&](std::string_view event, std::span<const host::EventField> fields) {
            if (event != "save") return;
            // The digest arrives as a string_view, so it is copied into a string that can outlive
            // the call.
            saveEvents.push_back(std::to_string(std::get<int64_t>(fields[0].value)) + " " +
                                 std::string(std::get<std::string_view>(fields[1].value)));
        });
    // A folder in the way: the new file cannot be renamed over it.
    std::filesystem::create_directories(scene.Folder() / "save_data.json" / "in_the_way");
    scene.Value("gold").SetValue(1);
    scene.Play(2.1f);
    for (int i = 0; i < 30; ++i) scene.Frame();
    // A failed write does not end the save: the manager goes on saving and tries again.
    EXPECT_TRUE(scene.Manager().IsSaving());
    ASSERT_EQ(scene.Errors().size(), 1u);
    EXPECT_TRUE(scene.Errors()[0].starts_with("[SaveManager::SaveData] Writing save_data failed: "))
        << scene.Errors()[0];
    // Retries belong to the same save, so the count stays at 1.
    EXPECT_EQ(scene.SaveCount(), 1u);

    // Another failure: the data folder is gone.
    const std::filesystem::path kept = scene.Folder().Path().string() + "-kept";
    // The writer must be idle before the folders move, or an attempt could run in the middle of
    // the change and fail in yet another way.
    scene.WaitForWriter();
    std::filesystem::remove_all(scene.Folder() / "save_data.json");
    std::filesystem::rename(scene.Folder().Path(), kept);
    for (int i = 0; i < 10; ++i) scene.Frame();
    // A different cause makes a different message, which is logged once as well.
    EXPECT_EQ(scene.Errors().size(), 2u);
    EXPECT_TRUE(scene.Manager().IsSaving());
    scene.Value("gold").SetValue(5);  // after the collection: the next save's

    // Again no attempt may be running while the folder comes back; the next one can then succeed.
    scene.WaitForWriter();
    std::filesystem::rename(kept, scene.Folder().Path());
    scene.FinishSave();
    const std::string stored = scene.StoredText();
    // The retries write the text collected at the start, so 1 is stored although the value is 5 by
    // now.
    EXPECT_EQ(stored, R"({"entities":{"gold":{"data":{"value":1}}}})");
    EXPECT_EQ(scene.FilesInDataFolder(), (Strings{"save_data.bak-1.json", "save_data.json"}));
    EXPECT_EQ(scene.Errors().size(), 2u);
    // The event names the text that was stored, so that a reader of the events can tell.
    EXPECT_EQ(
        saveEvents,
        (Strings{std::to_string(stored.size()) + " " +
                 EntitySaveSystem::Util::DigestText(EntitySaveSystem::Util::Digest(stored))}));

    // The change to 5 was made after the collection, so it needs a check and a save of its own.
    scene.Play(2.1f);
    scene.FinishSave();
    EXPECT_EQ(scene.StoredText(), R"({"entities":{"gold":{"data":{"value":5}}}})");
    // The sink refers to saveEvents, which is destroyed before the scene and its engine, so it has
    // to be taken out first.
    host::GetEventLog(scene.Engine()).SetSink(nullptr);
}

// One unreadable value ("three" for a level, a level of 5,000,000,000) must not keep the rest
// of the record from loading, nor the entity from saving the player's new progress.
TEST(SaveManager, AnUnreadableValueReadsAsItsDefaultAndTheEntityKeepsSaving) {
    // Two ways for a value to be unreadable: a number that does not fit an int, and a string where
    // a number is expected.
    for (const std::string& bad : {std::string("5000000000"), std::string("\"three\"")}) {
        SCOPED_TRACE(bad);
        SaveScene scene;
        scene.Store(R"({"entities":{"gold":{"data":{"value":)" + bad +
                    R"(,"count":7}},"gems":{"data":{"value":3}}}})");
        Tally* tally = nullptr;
        scene.Start({{"gold"}, {"gems"}}, [&] { tally = &scene.Add<Tally>("gold"); });
        EXPECT_EQ(scene.Value("gold").value, 0);
        // The bad value costs just itself: the other key of the same record loads, and so does the
        // other entity.
        EXPECT_EQ(tally->count, 7);
        EXPECT_EQ(scene.Value("gems").value, 3);
        ASSERT_EQ(scene.Errors().size(), 1u);
        EXPECT_TRUE(scene.Errors()[0].starts_with(
            "[SaveManager::LoadData] In the record \"gold\", saved value \"value\" "))
            << scene.Errors()[0];
        EXPECT_TRUE(scene.Errors()[0].ends_with("; it reads as its default.")) << scene.Errors()[0];

        scene.Value("gold").SetValue(1);
        scene.Value("gems").SetValue(4);
        scene.Play(2.1f);
        scene.FinishSave();
        // The new value 1 takes the place of the unreadable one, and the count read earlier is
        // kept.
        EXPECT_EQ(
            scene.StoredText(),
            R"({"entities":{"gold":{"data":{"value":1,"count":7}},"gems":{"data":{"value":4}}}})");
        // Saving logs nothing more about the value that could not be read.
        EXPECT_EQ(scene.Errors().size(), 1u);
    }
}

// The background thread reads the document while the main thread refreshes, loads again
// and plays on; the sanitizers watch this one.
TEST(SaveManager, TheDocumentMayChangeHandsWhileASaveIsInFlight) {
    SaveScene scene;
    std::vector<SaveScene::Entity> many;
    // A document of 1500 records takes longer to turn into text, which leaves more time for the
    // steps below to overlap with it.
    for (int i = 0; i < 1500; ++i) many.push_back({"e" + std::to_string(i)});
    scene.Start(many);
    for (int i = 0; i < 1500; ++i) scene.Value("e" + std::to_string(i)).SetValue(i);

    while (!scene.Manager().IsSaving()) scene.Engine().Frame(0.1f);
    // A new entity joins and is refreshed in, and the document is loaded again (as the game
    // manager does at its start), all while the text is built.
    host::SceneObject& late = scene.Engine().CreateObject("late");
    late.Add<SavedEntity>().id = "late";
    auto& lateValue = late.Add<SavedObjectController>();
    // The refresh adds a record for the new entity while the background thread may still be
    // reading the document.
    SaveManager::Refresh(&lateValue);
    ASSERT_NE(late.Get<SavedEntity>()->SavedData(), nullptr);
    lateValue.SetValue(77);
    // Loads the document anew in the middle of the save; the text being built must still come from
    // the one that was collected.
    scene.Manager().LoadData();
    for (int i = 0; i < 20; ++i) scene.Engine().Frame();
    scene.FinishSave();

    auto written = EntitySaveSystem::ReadDocument(scene.StoredText());
    ASSERT_TRUE(written);
    // The late entity joined after the collection, so this save has 1500 records and not 1501.
    EXPECT_EQ(written->entities.size(), 1500u);
    EXPECT_EQ((*written->entities.Find("e1499"))->GetValue<int>("value", 0), 1499);

    // The second load read what was stored before this save: the values were stored now.
    scene.Value("e7").SetValue(700);
    lateValue.SetValue(78);
    scene.Play(2.1f);
    scene.FinishSave();
    written = EntitySaveSystem::ReadDocument(scene.StoredText());
    // The next save includes the late entity, which makes 1501, with the values set after the
    // second load.
    EXPECT_EQ(written->entities.size(), 1501u);
    EXPECT_EQ((*written->entities.Find("e7"))->GetValue<int>("value", 0), 700);
    EXPECT_EQ((*written->entities.Find("late"))->GetValue<int>("value", 0), 78);
}

TEST(SaveManager, AManagerRemovedDuringASaveLeavesNothingBehind) {
    SaveScene scene;
    scene.Start({{"gold"}});
    scene.Value("gold").SetValue(1);
    while (!scene.Manager().IsSaving()) scene.Engine().Frame(0.1f);
    // Takes the manager away while its save is still in flight.
    scene.Engine().RemoveNow(scene.Find("SaveManager"));
    EXPECT_EQ(SaveManager::Instance(), nullptr);
    // A few more frames give any leftover work a chance to run before the storage is checked; it
    // must still be empty.
    for (int i = 0; i < 10; ++i) scene.Engine().Frame();
    EXPECT_EQ(scene.StoredText(), "");
}

TEST(SaveManager, AutosaveGoesOnAfterTheManagerIsHiddenAndShownAgain) {
    SaveScene scene;
    scene.Start({{"gold"}});
    // Interrupts the manager in two ways: its object is hidden for a whole frame, and then the
    // component is disabled and enabled again within one frame.
    scene.Find("SaveManager").SetActive(false);
    scene.Frame();
    scene.Find("SaveManager").SetActive(true);
    scene.Manager().SetEnabled(false);
    scene.Manager().SetEnabled(true);
    scene.Value("gold").SetValue(3);
    scene.Play(2.1f);
    scene.FinishSave();
    EXPECT_EQ(scene.StoredText(), R"({"entities":{"gold":{"data":{"value":3}}}})");
    EXPECT_EQ(scene.Engine().RoutineCount(), 1u);  // one autosave routine, not one per enable
    scene.Play(10);
    // Ten seconds without a change must add no save.
    EXPECT_EQ(scene.SaveCount(), 1u);
}

TEST(SaveManager, WithoutAutoLoadNothingIsReadUntilLoadData) {
    // The second argument turns off loading at the start.
    SaveScene scene(Location::DataFolder, false);
    scene.Store(R"({"entities":{"gold":{"data":{"value":4}}}})");
    scene.Start({{"gold"}});
    // The entity has no record yet, although a stored document is there; LoadData below hands it
    // out.
    EXPECT_EQ(scene.EntityAt("gold").SavedData(), nullptr);
    EXPECT_TRUE(scene.Infos().empty());
    scene.Manager().LoadData();
    EXPECT_EQ(scene.Value("gold").value, 4);
}

TEST(SaveManager, AnAuthoredSceneSavesWhereItSays) {
    // Declared before the engine, so the folder is still there while the engine shuts down.
    testing_support::TempDataFolder folder;
    host::Log::SetEcho(false);
    host::LogCapture log;
    host::Engine engine;
    engine.LoadScene("Authored", [] {
        host::SceneData::BuildScene(host::Json::parse(R"({"objects": [
            {"name": "Save", "components": [
                {"type": "SaveManager", "saveLocation": 1, "logging": true}]},
            {"name": "Gold", "components": [
                {"type": "SavedEntity", "id": "gold", "saveManager": "Save"},
                {"type": "SavedObjectController", "value": 2}]}]})"));
    });
    engine.Frame();
    auto* gold = engine.FindFirst<SavedObjectController>();
    ASSERT_NE(gold, nullptr);
    // The scene gives the manager as the object name "Save", which has to resolve to the component
    // on that object.
    EXPECT_EQ(gold->Owner().Get<SavedEntity>()->saveManager.Get(), engine.FindFirst<SaveManager>());
    EXPECT_EQ(gold->value, 0);  // there was no stored record: its default

    // Scenes bind to it by name (buttons, scene events).
    const auto* setValue = host::MethodTable<int>::Find(gold->Type(), "SetValue");
    ASSERT_NE(setValue, nullptr);
    (*setValue)(*gold, 5);
    // Waits for the file itself, for at most 200 rounds: that is 10 s of game time, and the sleep
    // of 1 ms gives the background writer real time to finish.
    for (int i = 0; i < 200 && host::files::ReadAll(folder / "save_data.json") == std::nullopt;
         ++i) {
        engine.Frame(0.05f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(host::files::ReadAll(folder / "save_data.json"),
              R"({"entities":{"gold":{"data":{"value":5}}}})");
    // The scene turns logging on, so information may appear in the log, but no warning or error
    // may.
    EXPECT_EQ(log.Count(host::LogLevel::Warning) + log.Count(host::LogLevel::Error), 0u);
}

TEST(SaveManager, DocumentHelpers) {
    using Base = EntitySaveSystem::Base::BaseSaveManager<EntitySaveSystem::SaveData>;
    // No document and an empty document are different things: a null pointer is written as "{}",
    // whereas a document without entities keeps its "entities" key. Empty text reads as null, but
    // "{}" reads as an empty document.
    EXPECT_EQ(Base::Serialize(nullptr), "{}");
    EXPECT_EQ(Base::Deserialize(""), nullptr);
    auto empty = Base::Deserialize("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->entities.empty());
    EXPECT_EQ(Base::Serialize(empty.get()), R"({"entities":{}})");

    std::vector<int> list{1, 2, 3};
    // Shortening drops items from the end, and lengthening fills up with zeros, so the old 2 and 3
    // do not come back.
    Base::FixLength(list, 1);
    EXPECT_EQ(list, std::vector<int>{1});
    Base::FixLength(list, 3);
    EXPECT_EQ(list, (std::vector<int>{1, 0, 0}));
    // The death is expected in debug builds; with NDEBUG defined, the macro just runs the
    // statement.
    EXPECT_DEBUG_DEATH(Base::FixLength(list, -1), "FixLength: pass the number of items");
}

}  // namespace
}  // namespace save_testing
