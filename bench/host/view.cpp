// What the view module costs a frame: a scene of meshes seen by a main camera that blends
// between two camera views, read the way a renderer reads it; and the main-camera look-up and
// world-to-screen conversions that reticles and coins make every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"
#include "host/view/camera.h"
#include "host/view/camera_view.h"
#include "host/view/light.h"
#include "host/view/mesh.h"
#include "host/view/mesh_component.h"
#include "host/view/scene_view.h"

namespace {

constexpr host::MeshShape kShapes[] = {host::MeshShape::Sphere, host::MeshShape::Capsule,
                                       host::MeshShape::Box, host::MeshShape::Blade};

struct ViewScene {
    host::Engine engine;
    host::Camera* camera = nullptr;
    host::SceneObject* fever = nullptr;

    explicit ViewScene(int meshes) {
        engine.Batch([&] {
            camera = &engine.CreateObject("Main Camera").Add<host::Camera>();
            engine.CreateObject("Sun").Add<host::DirectionalLight>();
            engine.CreateObject("Normal View").Add<host::CameraView>();
            fever = &engine.CreateObject("Fever View");
            fever->GetTransform().SetPosition({4.f, 8.f, -6.f});
            fever->Add<host::CameraView>().priority = 20;
            host::Transform* parent = nullptr;
            for (int i = 0; i < meshes; ++i) {
                // Groups of ten under a parent, as throwables and their pieces sit.
                if (i % 10 == 0) parent = &engine.CreateObject("Group").GetTransform();
                host::SceneObject& object = engine.CreateObject("Mesh", parent);
                object.GetTransform().SetLocalPosition(
                    {static_cast<float>(i % 7), static_cast<float>(i % 5), static_cast<float>(i)});
                object.Add<host::MeshComponent>().SetShape(kShapes[i % 4], glm::vec3(0.5f));
            }
        });
    }
};

// A renderer's pass: every live mesh with its data and world matrix, the lights, the camera.
float ReadLikeARenderer() {
    const host::SceneView& view = host::GetSceneView();
    float sum = 0.f;
    for (const host::MeshComponent* mesh : view.Meshes()) {
        const host::Mesh* drawn = mesh->GetMesh();
        sum += mesh->GetTransform().LocalToWorld()[3][2] +
               static_cast<float>(drawn->VertexCount()) + mesh->material.baseColor.x;
    }
    for (const host::DirectionalLight* light : view.Lights()) sum += light->Direction().x;
    const host::Camera* camera = view.MainCamera();
    sum += (camera->ProjectionMatrix() * camera->ViewMatrix())[0][0];
    return sum;
}

void FrameWithMeshesAndBlendingViews(benchmark::State& state) {
    ViewScene scene(static_cast<int>(state.range(0)));
    scene.engine.AddStageHook(host::FrameStage::Render,
                              [] { benchmark::DoNotOptimize(ReadLikeARenderer()); });
    int frame = 0;
    const auto step = [&] {
        // Switch views every second: the camera is always blending or just arrived.
        if (++frame % 60 == 0) scene.fever->SetActive(!scene.fever->ActiveSelf());
        scene.engine.Frame(1.f / 60.f);
    };
    for (int i = 0; i < 130; ++i) step();  // every list at its full size
    bench::AllocationScope allocations;
    for (auto _ : state) step();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
    state.counters["meshes"] = static_cast<double>(state.range(0));
}
BENCHMARK(FrameWithMeshesAndBlendingViews)->Arg(500);

// Reticles and coins: find the main camera and project a world point, in a scene of many
// objects.
void MainCameraWorldToScreen(benchmark::State& state) {
    ViewScene scene(static_cast<int>(state.range(0)));
    scene.engine.Frame();
    glm::vec3 point{0.f, 1.f, 5.f};
    bench::AllocationScope allocations;
    for (auto _ : state) {
        point.x += 1e-3f;
        benchmark::DoNotOptimize(host::Camera::Main()->WorldToScreenPoint(point));
    }
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                       static_cast<double>(state.iterations()));
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(MainCameraWorldToScreen)->Arg(500)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();
