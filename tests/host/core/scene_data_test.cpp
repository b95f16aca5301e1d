/*
 * Checks how JSON in a content folder becomes scene objects, components and assets, and how a live
 * object is written back as JSON. The fixture points Resources at a temporary folder, the tests
 * write files there or pass parsed text to SceneData, and then inspect the objects in the engine.
 * Wired holds references of several kinds, which can only be filled once their targets exist, and
 * Tuning stands for loaded assets. Problems in the data are read from a LogCapture, which has to
 * be created before the load it observes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "host/core/data_asset.h"
#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "host/core/scene_data.h"
#include "host/core/template.h"
#include "tests/support/step_log.h"

using host::Engine;
using host::Json;
using host::Ref;
using host::SceneObject;
using testing_support::Probe;

namespace {

// The default count of 1 differs from the counts written in the tests, so a value that was never
// read shows up.
struct Tuning : host::DataAsset {
    HOST_TYPE(Tuning, host::DataAsset)
  public:
    int count = 1;
    float speed = 0.f;
    std::vector<std::string> names;
};

// Has fields for a component, an object, a transform, an asset and a template, besides plain
// numbers, so one component covers the different ways a JSON value is resolved.
struct Wired : host::Component {
    HOST_TYPE(Wired, host::Component)
  public:
    Ref<Probe> probe;
    Ref<SceneObject> object;
    Ref<host::Transform> transform;
    Ref<Tuning> tuning;
    host::Template<Probe> spawn;
    glm::vec3 offset{0.f};
    int count = 0;
    // Left out of the field list below, so it is neither loaded nor dumped; only OnCreate sets it.
    bool sawProbeAtCreation = false;
    void OnCreate() override { sawProbeAtCreation = static_cast<bool>(probe); }
};

// A content folder of its own for each test.
struct SceneDataTest : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's folder. The
    // engine member is already constructed when this body runs.
    SceneDataTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("slashidle-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "assets");
        std::filesystem::create_directories(folder / "templates");
        std::filesystem::create_directories(folder / "scenes");
        host::Resources::SetContentFolder(folder);
    }
    // The content folder setting outlives the fixture, so it is put back before the temporary
    // folder is deleted. This body runs while the engine still exists.
    ~SceneDataTest() override {
        host::Resources::SetContentFolder(SLASHIDLE_CONTENT_DIR);
        std::filesystem::remove_all(folder);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be loaded right after. It creates no folders: the parent must exist, or nothing is written.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(folder / path) << text;
    }

    std::filesystem::path folder;
    Engine engine;
};

}  // namespace

// The strings are the keys looked up in JSON. Renaming one breaks the data that uses it, while
// renaming the C++ member alone does not.
HOST_DEFINE_TYPE(Tuning, "Tuning", [](auto& t) {
    t.Field("count", &Tuning::count);
    t.Field("speed", &Tuning::speed);
    t.Field("names", &Tuning::names);
})
HOST_DEFINE_TYPE(Wired, "Wired", [](auto& t) {
    t.Field("probe", &Wired::probe);
    t.Field("object", &Wired::object);
    t.Field("transform", &Wired::transform);
    t.Field("tuning", &Wired::tuning);
    t.Field("spawn", &Wired::spawn);
    t.Field("offset", &Wired::offset);
    t.Field("count", &Wired::count);
})

TEST_F(SceneDataTest, SceneFileBuildsObjectsFieldsAndReferencesBeforeAnyCreationStep) {
    Write("assets/Tuning.json",
          R"({"type": "Tuning", "count": 3, "speed": 1.5, "names": ["a", "b"]})");
    Write("templates/Spawn.json", R"({"name": "Spawned", "position": [0, 2, 0],
        "components": [{"type": "Probe", "tag": "from template"}]})");
    // Wiring stands before World, so its references point forward to objects not yet built when
    // its entry is read. The paths name each object from the root down, and the target is a
    // disabled component below an inactive object, which must still be found.
    Write("scenes/Main.json", R"({"objects": [
        {"name": "Wiring", "components": [{"type": "Wired", "probe": "World/Hidden/Target",
            "object": "World", "transform": "World/Hidden", "tuning": {"asset": "Tuning"},
            "spawn": "Spawn", "offset": [1, 2, 3]}]},
        {"name": "World", "position": [5, 0, 0], "children": [
            {"name": "Hidden", "active": false, "layer": "UI", "children": [
                {"name": "Target", "components": [{"type": "Probe", "enabled": false}]}]}]}]})");
    ASSERT_TRUE(host::SceneData::LoadSceneFile("Main"));
    auto* wired = engine.FindFirst<Wired>();
    ASSERT_NE(wired, nullptr);
    // Recorded inside OnCreate, so it proves that the references were filled before the creation
    // step ran.
    EXPECT_TRUE(wired->sawProbeAtCreation);
    EXPECT_EQ(wired->object->Name(), "World");
    EXPECT_EQ(wired->transform->Owner().Layer(), host::Layers::UI);
    EXPECT_FALSE(wired->transform->Owner().ActiveSelf());
    EXPECT_FALSE(wired->probe->Enabled());
    EXPECT_EQ(wired->offset, glm::vec3(1, 2, 3));
    ASSERT_TRUE(wired->tuning);
    EXPECT_EQ(wired->tuning->count, 3);
    EXPECT_EQ(wired->tuning->names, (std::vector<std::string>{"a", "b"}));
    // The reference and a direct load give the same asset object, not two equal copies.
    EXPECT_EQ(wired->tuning.Get(), host::Resources::Load<Tuning>("Tuning"));

    Probe* spawned = host::Instantiate(wired->spawn, &wired->object->GetTransform());
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->tag, "from template");
    EXPECT_EQ(spawned->GetTransform().LocalPosition(), glm::vec3(0, 2, 0));
    // The template's local (0, 2, 0) is added to the parent World at (5, 0, 0).
    EXPECT_EQ(spawned->GetTransform().Position(), glm::vec3(5, 2, 0));
}

TEST_F(SceneDataTest, AuthoringErrorsAreLoggedAndTheRestLoads) {
    host::LogCapture log;
    host::SceneData::BuildScene(Json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "NoSuchType"}, {"type": "Wired", "probe": "Nowhere",
                                      "nofield": 1, "offset": "bad"}]}]})"));
    EXPECT_NE(engine.FindFirst<Wired>(), nullptr);
    // One error each for the unknown type, the path that leads nowhere, the unknown field and the
    // offset that is not a vector. Wired exists in spite of its three.
    EXPECT_EQ(log.Count(host::LogLevel::Error), 4u);
}

// Data of the wrong shape, or numbers a field cannot hold, are one problem each, named where
// they are; the load never stops there and never writes past what the data means.
TEST_F(SceneDataTest, DataOfTheWrongShapeIsOneProblemAndTheRestLoads) {
    // Each case pairs the text of one faulty entry with a part of the message it must cause. The
    // count 4294967297 is 2^32 + 1, which would turn into 1 if merely cut to 32 bits, and 1e300 is
    // far above the largest float, about 3.4e38.
    const struct {
        const char* object;
        const char* problem;
    } cases[] = {
        {R"(5)", "an object is {"},
        {R"({"name": 7})", "Object \"name\" is number, not a string"},
        {R"({"ui": 1})", "\"ui\" is number, not true or false"},
        {R"({"name": "L", "layer": 40})", "L \"layer\": a layer is 0 to 31"},
        {R"({"name": "L", "layer": "Grund"})", "L \"layer\": no layer is named \"Grund\""},
        {R"({"name": "P", "position": {"x": 1}})", "P \"position\""},
        {R"({"name": "R", "rotation": [1]})", "R \"rotation\""},
        {R"({"name": "A", "active": "no"})", "A \"active\""},
        {R"({"name": "C", "components": {"type": "Wired"}})",
         "\"components\" is object, not a list"},
        {R"({"name": "C", "components": [5]})", "C: a component is {\"type\": name, ...}, not 5"},
        {R"({"name": "C", "components": [{"type": 5}]})", "a component is"},
        {R"({"name": "C", "components": [{"type": "Wired", "enabled": 2}]})", "\"enabled\""},
        {R"({"children": 3})", "\"children\" is number, not a list"},
        {R"({"components": [{"type": "Wired", "count": 4294967297}]})",
         "Wired.count: 4294967297 is out of range"},
        {R"({"components": [{"type": "Wired", "count": 1e300}]})",
         "Wired.count: 1e+300 is out of range"},
        {R"({"components": [{"type": "Wired", "offset": [1e300, 0, 0]}]})",
         "Wired.offset: 1e+300 is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        // A new capture for each case keeps the error count to that case alone.
        host::LogCapture log;
        // Loading a scene anew drops the objects of the previous case, so the search for Fine
        // below finds the one just built.
        engine.LoadScene("Shapes", [&] {
            // The faulty entry is spliced in ahead of Fine, so Fine is built only if the load goes
            // on past the fault.
            host::SceneData::BuildScene(Json::parse(std::string(R"({"objects": [)") + c.object +
                                                    R"(, {"name": "Fine", "components": [
                {"type": "Wired", "count": 7, "offset": [1, 2, 3]}]}]})"));
        });
        const auto errors = log.Texts(host::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
        const Wired* fine = engine.ActiveScene().Find("Fine")->Get<Wired>();
        EXPECT_EQ(fine->count, 7);
        EXPECT_EQ(fine->offset, glm::vec3(1, 2, 3));
    }
}

TEST_F(SceneDataTest, NumbersWithinRangeReadAsTheFieldsType) {
    host::LogCapture log;
    engine.LoadScene("Numbers", [&] {
        // The first count is the lowest 32-bit int, and 3e38 lies just below the largest float, so
        // both limits are tested from the inside.
        host::SceneData::BuildScene(Json::parse(R"({"objects": [{"name": "N", "components": [
            {"type": "Wired", "count": -2147483648, "offset": [2.5, -1e-30, 3e38]},
            {"type": "Wired", "count": 2.9}]}]})"));
    });
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    std::vector<Wired*> wired;
    engine.ActiveScene().Find("N")->GetAll<Wired>(wired);
    ASSERT_EQ(wired.size(), 2u);
    EXPECT_EQ(wired[0]->count, -2147483648);
    EXPECT_EQ(wired[0]->offset, glm::vec3(2.5f, -1e-30f, 3e38f));
    EXPECT_EQ(wired[1]->count, 2);  // cut towards zero, as before
}

TEST_F(SceneDataTest, MissingAssetIsNullAndIsLookedForAgainNextTime) {
    // The failed lookup must not be remembered, or the file written next would go unnoticed.
    EXPECT_EQ(host::Resources::Load("Later"), nullptr);
    Write("assets/Later.json", R"({"type": "Tuning", "count": 9})");
    auto* later = host::Resources::Load<Tuning>("Later");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->count, 9);
}

// A template used inside a scene: the entry's members win, its parts come after the
// template's, and a template may reach into a content folder of its own.
TEST_F(SceneDataTest, TemplateEntryBuildsTheTemplateWithTheEntryOnTop) {
    std::filesystem::create_directories(folder / "effects");
    // This template lies outside the templates folder and is named by its path from the content
    // folder, while Figure and Loop are named without one.
    Write("effects/Burst.json", R"({"name": "Burst", "components": [
        {"type": "Probe", "tag": "burst"}]})");
    Write("templates/Figure.json", R"({"name": "Figure", "position": [1, 0, 0],
        "scale": [2, 2, 2], "components": [{"type": "Probe", "tag": "figure"}],
        "children": [{"name": "Arm"}, {"template": "effects/Burst", "name": "Fx"}]})");
    // Loop contains itself, so building it ends only through the limit on nesting.
    Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    host::LogCapture log;
    host::SceneData::BuildScene(Json::parse(R"({"objects": [
        {"template": "Figure", "name": "Player", "position": [0, 3, 0],
         "components": [{"type": "Wired", "count": 2}], "children": [{"name": "Hat"}]}]})"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    SceneObject* player = engine.ActiveScene().Find("Player");
    ASSERT_NE(player, nullptr);
    // The entry gives a position, which replaces the template's (1, 0, 0), but no scale, so the
    // template's 2 stays.
    EXPECT_EQ(player->GetTransform().LocalPosition(), glm::vec3(0, 3, 0));
    EXPECT_EQ(player->GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_EQ(player->Get<Probe>()->tag, "figure");
    EXPECT_EQ(player->Get<Wired>()->count, 2);
    // Arm and Fx come from the template and Hat from the entry, in that order.
    ASSERT_EQ(player->ChildCount(), 3u);
    EXPECT_EQ(player->Child(0).Name(), "Arm");
    EXPECT_EQ(player->Child(1).Get<Probe>()->tag, "burst");
    EXPECT_EQ(player->Child(2).Name(), "Hat");

    // Loop runs into the nesting limit. A missing template costs one error, yet Plain is still
    // built from the entry's own members. The path leading out of the content folder is reported
    // as missing too.
    host::SceneData::BuildScene(Json::parse(R"({"objects": [{"template": "Loop"},
        {"template": "Nowhere", "name": "Plain"}, {"template": "../../etc/passwd"}]})"));
    const auto errors = log.Texts(host::LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("nested too deep"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"Nowhere\" is missing"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("is missing"), std::string::npos) << errors[2];
    EXPECT_NE(engine.ActiveScene().Find("Plain"), nullptr);
}

TEST_F(SceneDataTest, AssetsComeFromFilesFirstThenFromTheirBuilders) {
    int built = 0;
    // No file exists under this name, so the builder supplies the asset. The counter shows that
    // the second load reuses the first result instead of building again.
    host::Resources::AddBuilder("made/Tuning", [&] {
        ++built;
        auto tuning = std::make_unique<Tuning>();
        tuning->count = 5;
        return tuning;
    });
    auto* made = host::Resources::Load<Tuning>("made/Tuning");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->count, 5);
    EXPECT_EQ(made->Name(), "made/Tuning");
    EXPECT_EQ(host::Resources::Load<Tuning>("made/Tuning"), made);
    EXPECT_EQ(built, 1);

    std::filesystem::create_directories(folder / "made");
    Write("made/Other.json", R"({"type": "Tuning", "count": 8})");
    host::Resources::AddBuilder("made/Other", [] { return std::make_unique<Tuning>(); });
    // The builder would give the default count of 1; 8 shows that the file was preferred.
    EXPECT_EQ(host::Resources::Load<Tuning>("made/Other")->count, 8);
}

TEST_F(SceneDataTest, InstantiateRunsCreationStepsAfterTheWholeTreeExists) {
    // Instantiate holds back OnCreate until the recipe has returned, which is what lets it add
    // Wired first and assign the probe afterwards.
    host::Template<Wired> recipe([&](host::Transform* parent) -> SceneObject& {
        SceneObject& root = engine.CreateObject("Root", parent);
        Wired& w = root.Add<Wired>();
        SceneObject& child = engine.CreateObject("Child", &root.GetTransform());
        w.probe = &child.Add<Probe>();  // set after Wired was added, before its creation step
        root.GetTransform().SetLocalPosition({1, 0, 0});
        return root;
    });
    Wired* made = host::Instantiate(recipe);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->sawProbeAtCreation);
}

TEST_F(SceneDataTest, DumpWritesTheAuthoredFieldsBackAsDataTheLoaderReads) {
    Write("assets/Tuning.json", R"({"type": "Tuning", "count": 3})");
    SceneObject& o = engine.CreateObject("O");
    Wired& wired = o.Add<Wired>();
    wired.offset = {4, 5, 6};
    wired.tuning = host::Resources::Load<Tuning>("Tuning");
    wired.object = &engine.CreateObject("Other");
    const Json dump = host::SceneData::Dump(o);
    EXPECT_EQ(dump["name"], "O");
    // Index 0 is the object's transform, so Wired, the first component added, is at 1.
    EXPECT_EQ(dump["components"][1]["type"], "Wired");
    EXPECT_EQ(dump["components"][1]["offset"], Json::parse("[4.0, 5.0, 6.0]"));
    // A reference that was never set is written as null and not left out.
    EXPECT_TRUE(dump["components"][1]["probe"].is_null());
    EXPECT_EQ(dump["components"][1]["tuning"], Json::parse(R"({"asset": "Tuning"})"));

    Json copy = dump;
    // The new name lets Find tell the rebuilt object from the original, which is still in the
    // scene.
    copy["name"] = "Copy";
    host::LoadContext context;
    host::SceneData::BuildObject(copy, nullptr, context);
    // BuildObject on its own leaves deferred work in the context, so this has to run before the
    // problems and references are checked.
    context.ResolveDeferred();
    EXPECT_TRUE(context.Problems().empty());
    const Wired* read = engine.ActiveScene().Find("Copy")->Get<Wired>();
    // Asset and object references must lead back to the very same targets; offset is compared by
    // value.
    EXPECT_EQ(read->tuning.Get(), wired.tuning.Get());
    EXPECT_EQ(read->object.Get(), wired.object.Get());
    EXPECT_EQ(read->offset, wired.offset);
}
