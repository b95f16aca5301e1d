/*
 * Loads mesh components from scene data and checks which mesh they resolve to, when the scene view
 * lists them and how bad data is logged. A component gets its mesh either from a named asset or
 * from a shape with a size and segments. GetMesh gives that mesh, or null if there is none, while
 * errors are gathered over frames through a log capture.
 */
#include "host/view/mesh_component.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "host/core/scene_data.h"
#include "host/core/scene_object.h"
#include "host/view/mesh.h"
#include "host/view/scene_view.h"

using host::Engine;
using host::Json;
using host::Mesh;
using host::MeshComponent;

namespace {

// As a scene load does it.
host::SceneObject& Build(const char* json) {
    host::SceneObject* object = nullptr;
    // Needs a live Engine, as it works on the current one. Deferred references are resolved once
    // the object is built but still inside the batch, so the caller gets it with them in place.
    Engine::Current().Batch([&] {
        host::LoadContext context;
        object = &host::SceneData::BuildObject(Json::parse(json), nullptr, context);
        context.ResolveDeferred();
    });
    return *object;
}

// Looks for this very component by address, so another one with the same mesh does not count.
bool Listed(const MeshComponent& mesh) {
    const auto meshes = host::GetSceneView().Meshes();
    return std::find(meshes.begin(), meshes.end(), &mesh) != meshes.end();
}

TEST(MeshComponentTest, SceneDataNamesAShapeAndAMaterialAndTheSceneViewListsItWhileShown) {
    Engine engine;
    host::SceneObject& coin = Build(R"({"name": "Coin", "components": [
        {"type": "MeshComponent", "shape": "cylinder", "size": [0.5, 0.1, 0.5], "segments": 16,
         "material": {"baseColor": [1, 0.8, 0.1, 1], "unlit": true}}]})");
    auto* mesh = coin.Get<MeshComponent>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->GetMesh(), nullptr);
    EXPECT_EQ(mesh->GetMesh()->Name(), "cylinder");
    // The cylinder is 0.1 high and centred, so its top is at 0.05.
    EXPECT_NEAR(mesh->GetMesh()->GetBounds().max.y, 0.05f, 1e-6f);
    EXPECT_EQ(mesh->material.baseColor, glm::vec4(1.f, 0.8f, 0.1f, 1.f));
    EXPECT_EQ(mesh->material.emissive, glm::vec3(0.f));  // left out: the default
    EXPECT_TRUE(mesh->material.unlit);
    EXPECT_TRUE(Listed(*mesh));

    // The same shape is built once and shared.
    host::SceneObject& other = engine.CreateObject("Other Coin");
    auto& second = other.Add<MeshComponent>();
    second.SetShape(host::MeshShape::Cylinder, {0.5f, 0.1f, 0.5f}, 16);
    EXPECT_EQ(second.GetMesh(), mesh->GetMesh());
    // Fields changed at run time take effect.
    second.size.y = 0.2f;
    EXPECT_NEAR(second.GetMesh()->GetBounds().max.y, 0.1f, 1e-6f);

    coin.SetActive(false);
    EXPECT_FALSE(Listed(*mesh));
    coin.SetActive(true);
    EXPECT_TRUE(Listed(*mesh));
    mesh->SetEnabled(false);
    EXPECT_FALSE(Listed(*mesh));
    // The coin's mesh is still disabled, so removing the other object empties the list.
    engine.RemoveNow(other);
    EXPECT_EQ(host::GetSceneView().Meshes().size(), 0u);

    // The dump writes the material back as it was read.
    const Json dumped = host::SceneData::Dump(coin);
    // The data named one component, yet the dump has it at index 1, after another entry.
    EXPECT_EQ(dumped["components"][1]["material"]["unlit"], true);
}

TEST(MeshComponentTest, AMeshAssetWinsOverAShapeAndBadDataIsReported) {
    Engine engine;
    auto triangle = std::make_unique<Mesh>();
    triangle->positions = {{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}};
    triangle->indices = {0, 1, 2};
    triangle->RecalculateNormals();
    // The resources take over the mesh; the reference is kept so that the asset can be damaged
    // further down.
    Mesh& asset = static_cast<Mesh&>(host::Resources::Add("Triangle", std::move(triangle)));

    host::LogCapture log;
    host::SceneObject& object = Build(R"({"name": "Shard", "components": [
        {"type": "MeshComponent", "mesh": {"asset": "Triangle"}, "shape": "sphere"}]})");
    EXPECT_EQ(object.Get<MeshComponent>()->GetMesh(), &asset);
    engine.Frame();
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);

    host::SceneObject& teapot = Build(R"({"name": "Teapot", "components": [
        {"type": "MeshComponent", "shape": "teapot"}]})");
    EXPECT_EQ(teapot.Get<MeshComponent>()->GetMesh(), nullptr);
    // Four indices are not a multiple of 3, and 7 is also past the last position. The expected
    // message shows that the count is checked first.
    asset.indices.push_back(7);
    Build(R"({"name": "Broken", "components": [
        {"type": "MeshComponent", "mesh": {"asset": "Triangle"}}]})");
    // The second frame would add a second copy of a message if errors were logged every frame.
    // Shard, first drawn while the asset was intact, is not expected in the log.
    engine.Frame();  // each is reported once
    engine.Frame();
    EXPECT_EQ(log.Texts(host::LogLevel::Error),
              (std::vector<std::string>{
                  "Teapot: there is no mesh shape \"teapot\"",
                  "Broken: mesh \"Triangle\" cannot be drawn: the index count is not a "
                  "multiple of 3"}));
}

}  // namespace
