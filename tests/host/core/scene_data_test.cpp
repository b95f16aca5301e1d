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

struct Tuning : host::DataAsset {
    HOST_TYPE(Tuning, host::DataAsset)
  public:
    int count = 1;
    float speed = 0.f;
    std::vector<std::string> names;
};

struct Wired : host::Component {
    HOST_TYPE(Wired, host::Component)
  public:
    Ref<Probe> probe;
    Ref<SceneObject> object;
    Ref<host::Transform> transform;
    Ref<Tuning> tuning;
    host::Template<Probe> spawn;
    glm::vec3 offset{0.f};
    bool sawProbeAtCreation = false;
    void OnCreate() override { sawProbeAtCreation = static_cast<bool>(probe); }
};

// A content folder of its own for each test.
struct SceneDataTest : ::testing::Test {
    SceneDataTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("slashidle-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "assets");
        std::filesystem::create_directories(folder / "templates");
        std::filesystem::create_directories(folder / "scenes");
        host::Resources::SetContentFolder(folder);
    }
    ~SceneDataTest() override {
        host::Resources::SetContentFolder(SLASHIDLE_CONTENT_DIR);
        std::filesystem::remove_all(folder);
    }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(folder / path) << text;
    }

    std::filesystem::path folder;
    Engine engine;
};

}  // namespace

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
})

TEST_F(SceneDataTest, SceneFileBuildsObjectsFieldsAndReferencesBeforeAnyCreationStep) {
    Write("assets/Tuning.json",
          R"({"type": "Tuning", "count": 3, "speed": 1.5, "names": ["a", "b"]})");
    Write("templates/Spawn.json", R"({"name": "Spawned", "position": [0, 2, 0],
        "components": [{"type": "Probe", "tag": "from template"}]})");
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
    EXPECT_TRUE(wired->sawProbeAtCreation);
    EXPECT_EQ(wired->object->Name(), "World");
    EXPECT_EQ(wired->transform->Owner().Layer(), host::Layers::UI);
    EXPECT_FALSE(wired->transform->Owner().ActiveSelf());
    EXPECT_FALSE(wired->probe->Enabled());
    EXPECT_EQ(wired->offset, glm::vec3(1, 2, 3));
    ASSERT_TRUE(wired->tuning);
    EXPECT_EQ(wired->tuning->count, 3);
    EXPECT_EQ(wired->tuning->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(wired->tuning.Get(), host::Resources::Load<Tuning>("Tuning"));

    Probe* spawned = host::Instantiate(wired->spawn, &wired->object->GetTransform());
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->tag, "from template");
    EXPECT_EQ(spawned->GetTransform().LocalPosition(), glm::vec3(0, 2, 0));
    EXPECT_EQ(spawned->GetTransform().Position(), glm::vec3(5, 2, 0));
}

TEST_F(SceneDataTest, AuthoringErrorsAreLoggedAndTheRestLoads) {
    host::LogCapture log;
    host::SceneData::BuildScene(Json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "NoSuchType"}, {"type": "Wired", "probe": "Nowhere",
                                      "nofield": 1, "offset": "bad"}]}]})"));
    EXPECT_NE(engine.FindFirst<Wired>(), nullptr);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 4u);
}

TEST_F(SceneDataTest, MissingAssetIsNullAndIsLookedForAgainNextTime) {
    EXPECT_EQ(host::Resources::Load("Later"), nullptr);
    Write("assets/Later.json", R"({"type": "Tuning", "count": 9})");
    auto* later = host::Resources::Load<Tuning>("Later");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->count, 9);
}

TEST_F(SceneDataTest, InstantiateRunsCreationStepsAfterTheWholeTreeExists) {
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
    EXPECT_EQ(dump["components"][1]["type"], "Wired");
    EXPECT_EQ(dump["components"][1]["offset"], Json::parse("[4.0, 5.0, 6.0]"));
    EXPECT_TRUE(dump["components"][1]["probe"].is_null());
    EXPECT_EQ(dump["components"][1]["tuning"], Json::parse(R"({"asset": "Tuning"})"));

    Json copy = dump;
    copy["name"] = "Copy";
    host::LoadContext context;
    host::SceneData::BuildObject(copy, nullptr, context);
    context.ResolveDeferred();
    EXPECT_TRUE(context.Problems().empty());
    const Wired* read = engine.ActiveScene().Find("Copy")->Get<Wired>();
    EXPECT_EQ(read->tuning.Get(), wired.tuning.Get());
    EXPECT_EQ(read->object.Get(), wired.object.Get());
    EXPECT_EQ(read->offset, wired.offset);
}
