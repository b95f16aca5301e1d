/*
 * Lists the live cameras, views, lights and meshes that components add and remove, and chooses
 * among them on demand, so changing a priority or a main flag needs no further call. It also
 * places the main camera in each late stage and owns the procedural meshes that components share.
 * The debug section at the end reports the same lists and the main camera's state.
 */
#include "host/view/scene_view.h"

#include <algorithm>

#include "host/core/debug_dump.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"
#include "host/view/camera.h"
#include "host/view/camera_impulse.h"
#include "host/view/camera_view.h"
#include "host/view/light.h"
#include "host/view/mesh.h"
#include "host/view/mesh_component.h"

namespace host {

SceneView::SceneView(Engine& engine) : engine_(engine) {
    // The hook captures `this`, so the scene view must outlive the engine's calls to it.
    engine.AddStageHook(FrameStage::Late, [this] { MoveMainCamera(); });
}

SceneView::~SceneView() = default;

Camera* SceneView::MainCamera() const {
    for (Camera* camera : cameras_) {
        if (camera->isMain) return camera;
    }
    return nullptr;
}

CameraView* SceneView::ChosenView() const {
    CameraView* chosen = nullptr;
    for (CameraView* view : views_) {
        // Views with priorities 10, 20 and 20 and serials 5, 1 and 3 give the last one. Serials
        // differ, so the outcome does not depend on list order.
        if (!chosen || view->priority > chosen->priority ||
            (view->priority == chosen->priority && view->Serial() > chosen->Serial()))
            chosen = view;
    }
    return chosen;
}

DirectionalLight* SceneView::MainLight() const {
    for (DirectionalLight* light : lights_) {
        if (light->isMain) return light;
    }
    return lights_.empty() ? nullptr : lights_.front();
}

glm::vec3 SceneView::AmbientColor() const {
    // The last listed ambient light replaces the others; their colours are not added up.
    return ambients_.empty() ? kDefaultAmbientColor : ambients_.back()->Radiance();
}

uint64_t SceneView::Add(CameraView& view) {
    views_.push_back(&view);
    return nextViewSerial_++;
}

Mesh& SceneView::Shape(MeshShape shape, glm::vec3 size, int segments) {
    // Sizes are compared exactly, so each distinct size gets its own mesh. The map holds pointers,
    // which keeps a returned mesh at its address when entries are added. Callers share the mesh,
    // and a change to it shows in all of them.
    std::unique_ptr<Mesh>& mesh = shapes_[{shape, size.x, size.y, size.z, segments}];
    if (!mesh) mesh = MeshBuilders::Build(shape, size, segments);
    return *mesh;
}

void SceneView::MoveMainCamera() {
    Camera* camera = MainCamera();
    if (!camera) return;
    const float deltaTime = engine_.Time().deltaTime;
    // The view must place the camera before the shake, which takes that place as its centre; the
    // other way round the view would overwrite the offset. With no live view this passes null.
    camera->FollowView(ChosenView(), deltaTime);
    if (auto* shake = camera->Get<CameraImpulseListener>(); shake && shake->ActiveAndEnabled())
        shake->Shake(deltaTime);
}

SceneView& GetSceneView(Engine& engine) {
    return engine.Service<SceneView>();
}

SceneView& GetSceneView() {
    return GetSceneView(Engine::Current());
}

namespace {

Json DumpSceneView() {
    Engine* engine = Engine::CurrentOrNull();
    // A dump can be asked for while no engine is running; the section is then a JSON null.
    if (!engine) return nullptr;
    const SceneView& view = GetSceneView(*engine);
    Json out{{"cameras", view.Cameras().size()},
             {"views", view.Views().size()},
             {"lights", view.Lights().size()},
             {"meshes", view.Meshes().size()}};
    if (const Camera* camera = view.MainCamera()) {
        const Transform& t = camera->GetTransform();
        out["mainCamera"] = {{"object", camera->Owner().Path()},
                             {"position", FieldCodec<glm::vec3>::Write(t.Position())},
                             {"rotation", FieldCodec<glm::quat>::Write(t.Rotation())},
                             {"blendProgress", camera->BlendProgress()}};
        if (const CameraView* followed = camera->FollowedView())
            out["mainCamera"]["view"] = followed->Owner().Path();
    }
    return out;
}
// Initialising this constant registers the section at program start; the comma expression supplies
// its value.
[[maybe_unused]] const bool kInDebugDump = (DebugDump::AddSection("view", DumpSceneView), true);

}  // namespace
}  // namespace host
