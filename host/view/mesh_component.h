#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/core/component.h"
#include "host/core/fields.h"
#include "host/view/mesh_builders.h"

namespace host {

class Mesh;

// How a mesh is coloured: lit by the scene's lights plus its own glow, or unlit in its base
// colour.
struct Material {
    glm::vec4 baseColor{1.f};
    glm::vec3 emissive{0.f};
    bool unlit = false;
};

// Draws a mesh at its object's pose: a mesh asset, or a procedural shape named in data. Live
// ones are listed by the scene view for the renderer; headless runs keep them as data.
class MeshComponent : public Component {
    HOST_TYPE(MeshComponent, Component)
  public:
    // Authored, and may change at run time. A mesh asset wins over a shape; a shape is one of
    // the builders' names ("sphere", "box", ...) with the size of the box it fills.
    Ref<Mesh> mesh;
    std::string shape;
    glm::vec3 size{1.f};
    int segments = 24;
    Material material;

    // What is drawn; nullptr when there is nothing.
    Mesh* GetMesh() const;
    void SetMesh(Mesh* asset) { mesh = asset; }
    // A shared procedural mesh of the scene view.
    void SetShape(MeshShape shape, glm::vec3 size, int segments = 24);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The shape's mesh, looked up again only when the shape, size or segments change.
    mutable Ref<Mesh> built_;
    mutable std::string builtShape_;
    mutable glm::vec3 builtSize_{0.f};
    mutable int builtSegments_ = 0;
};

// {"baseColor": [r, g, b, a], "emissive": [r, g, b], "unlit": false}; members left out keep
// their defaults.
template <>
struct FieldCodec<Material> {
    static void Read(const Json& json, Material& value, LoadContext& context);
    static Json Write(const Material& value);
};

}  // namespace host
