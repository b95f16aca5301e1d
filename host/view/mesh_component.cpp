/*
 * Resolves what a component draws: its mesh asset if set, otherwise a procedural mesh shared
 * through the scene view. GetMesh compares the authored fields with those of its last lookup, so
 * SetShape or a direct write to a field takes effect at the next call without any notice. The
 * codec at the end reads and writes the material as JSON.
 */
#include "host/view/mesh_component.h"

#include "host/core/log.h"
#include "host/core/scene_object.h"
#include "host/view/mesh.h"
#include "host/view/scene_view.h"

namespace host {

HOST_DEFINE_TYPE(MeshComponent, "MeshComponent", [](auto& t) {
    t.Field("mesh", &MeshComponent::mesh);
    t.Field("shape", &MeshComponent::shape);
    t.Field("size", &MeshComponent::size);
    t.Field("segments", &MeshComponent::segments);
    t.Field("material", &MeshComponent::material);
})

Mesh* MeshComponent::GetMesh() const {
    if (Mesh* asset = mesh.Get()) return asset;
    if (shape != builtShape_ || size != builtSize_ || segments != builtSegments_) {
        // The key is stored before the lookup, so an unknown name is remembered as well and logged
        // once per change instead of at each call.
        builtShape_ = shape;
        builtSize_ = size;
        builtSegments_ = segments;
        built_ = nullptr;
        MeshShape kind;
        if (MeshShapeFromName(shape, kind)) {
            built_ = &GetSceneView().Shape(kind, size, segments);
        } else if (!shape.empty()) {
            Log::Error(Owner().Path() + ": there is no mesh shape \"" + shape + "\"");
        }
    }
    return built_.Get();
}

void MeshComponent::SetShape(MeshShape kind, glm::vec3 boxSize, int count) {
    // Just writes the fields; a mesh asset that is already set still wins over the new shape.
    shape = std::string(MeshShapeName(kind));
    size = boxSize;
    segments = count;
}

void MeshComponent::OnStart() {
    Component::OnStart();
    // Authoring errors show once the scene's references are all in place.
    if (const Mesh* drawn = GetMesh()) {
        // The problem is reported but the mesh stays in place, so GetMesh goes on returning it.
        if (std::string problem = drawn->Problem(); !problem.empty())
            Log::Error(Owner().Path() + ": mesh \"" + drawn->Name() +
                       "\" cannot be drawn: " + problem);
    }
}

void MeshComponent::OnEnable() {
    Component::OnEnable();
    GetSceneView().Add(*this);
}

void MeshComponent::OnDisable() {
    Component::OnDisable();
    GetSceneView().Remove(*this);
}

void FieldCodec<Material>::Read(const Json& json, Material& value, LoadContext& context) {
    // A missing member leaves what `value` already holds, so a partial object can be read over
    // existing settings.
    if (auto it = json.find("baseColor"); it != json.end())
        FieldCodec<glm::vec4>::Read(*it, value.baseColor, context);
    if (auto it = json.find("emissive"); it != json.end())
        FieldCodec<glm::vec3>::Read(*it, value.emissive, context);
    if (auto it = json.find("unlit"); it != json.end()) value.unlit = it->get<bool>();
}

Json FieldCodec<Material>::Write(const Material& value) {
    return Json{{"baseColor", FieldCodec<glm::vec4>::Write(value.baseColor)},
                {"emissive", FieldCodec<glm::vec3>::Write(value.emissive)},
                {"unlit", value.unlit}};
}

}  // namespace host
