#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "host/core/engine_service.h"
#include "host/view/mesh_builders.h"

namespace host {

class Engine;
class Camera;
class CameraView;
class DirectionalLight;
class AmbientLight;
class MeshComponent;
class Mesh;

// What a renderer reads of one engine's scene: the live cameras, camera views, lights and mesh
// components (active and enabled, in the order they went live), kept up to date by those
// components themselves so that nobody walks the scene each frame. After the late per-frame
// steps it moves the main camera to its camera view and shakes it.
class SceneView : public EngineService {
  public:
    explicit SceneView(Engine& engine);
    ~SceneView() override;
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

    std::span<Camera* const> Cameras() const { return cameras_; }
    std::span<CameraView* const> Views() const { return views_; }
    std::span<DirectionalLight* const> Lights() const { return lights_; }
    std::span<MeshComponent* const> Meshes() const { return meshes_; }

    // The first live camera marked main; nullptr when there is none.
    Camera* MainCamera() const;
    // The live view with the highest priority; of equal ones, the one that went live last.
    CameraView* ChosenView() const;
    // The first live light marked main, else the first live light; nullptr without lights.
    DirectionalLight* MainLight() const;
    // Of the live ambient lights the one that went live last, colour times intensity; an
    // ambient light's default colour without one.
    glm::vec3 AmbientColor() const;

    // A procedural mesh, built once per engine and shared by everyone who asks for the same.
    Mesh& Shape(MeshShape shape, glm::vec3 size, int segments);

    // Called by the components as they go live and dead.
    void Add(Camera& camera) { cameras_.push_back(&camera); }
    void Remove(Camera& camera) { Erase(cameras_, &camera); }
    // Returns the view's serial: later views win ties.
    uint64_t Add(CameraView& view);
    void Remove(CameraView& view) { Erase(views_, &view); }
    void Add(DirectionalLight& light) { lights_.push_back(&light); }
    void Remove(DirectionalLight& light) { Erase(lights_, &light); }
    void Add(AmbientLight& light) { ambients_.push_back(&light); }
    void Remove(AmbientLight& light) { Erase(ambients_, &light); }
    void Add(MeshComponent& mesh) { meshes_.push_back(&mesh); }
    void Remove(MeshComponent& mesh) { Erase(meshes_, &mesh); }

  private:
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }
    void MoveMainCamera();

    Engine& engine_;
    std::vector<Camera*> cameras_;
    std::vector<CameraView*> views_;
    std::vector<DirectionalLight*> lights_;
    std::vector<AmbientLight*> ambients_;
    std::vector<MeshComponent*> meshes_;
    uint64_t nextViewSerial_ = 1;
    using ShapeKey = std::tuple<MeshShape, float, float, float, int>;
    std::map<ShapeKey, std::unique_ptr<Mesh>> shapes_;
};

// The engine's scene view, made on first use; the current engine's without one.
SceneView& GetSceneView(Engine& engine);
SceneView& GetSceneView();

}  // namespace host
