#include "host/core/scene_data.h"

#include <memory>

#include "host/core/data_asset.h"
#include "host/core/engine.h"
#include "host/core/layers.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "host/core/scene_object.h"
#include "host/core/template.h"
#include "host/core/transform.h"

namespace host {

SceneObject* LoadContext::ResolvePath(const std::string& path) const {
    if (path == ".") return root_;
    if (path.rfind("./", 0) == 0) return root_ ? root_->FindChild(path.substr(2)) : nullptr;
    if (SceneObject* found = Engine::Current().ActiveScene().Find(path)) return found;
    return Engine::Current().KeptScene().Find(path);
}

void LoadContext::ResolveDeferred() {
    for (auto& resolve : deferred_) resolve();
    deferred_.clear();
}

Object* ResolveReference(SceneObject* object, const TypeInfo* wanted) {
    if (!object) return nullptr;
    if (wanted == &SceneObject::StaticType()) return object;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& c = object->ComponentAt(i);
        if (c.Type().IsA(*wanted)) return &c;
    }
    return nullptr;
}

Object* LoadAssetReference(const std::string& name) {
    return Resources::Load(name);
}

std::string ReferencePath(const Object* target) {
    if (const auto* o = dynamic_cast<const SceneObject*>(target)) return o->Path();
    if (const auto* c = dynamic_cast<const Component*>(target)) return c->Owner().Path();
    if (const auto* a = dynamic_cast<const DataAsset*>(target)) return a->Name();
    return {};
}

Json WriteReference(const Object* target) {
    if (!target) return nullptr;
    if (const auto* a = dynamic_cast<const DataAsset*>(target)) return Json{{"asset", a->Name()}};
    return ReferencePath(target);
}

namespace SceneData {
namespace {

template <class V>
V ReadVector(const Json& json) {
    V v{};
    for (int i = 0; i < V::length(); ++i) v[i] = json.at(static_cast<size_t>(i)).get<float>();
    return v;
}

int ReadLayer(const Json& json) {
    if (json.is_number_integer()) return json.get<int>();
    const int layer = Layers::NameToLayer(json.get<std::string>());
    return layer < 0 ? Layers::Default : layer;
}

// The object's own transform: the kind its components name (a Transform entry), a layout
// rectangle for a UI object, else a plain one.
std::unique_ptr<Transform> MakeTransform(const Json& data, bool ui, LoadContext& context) {
    const TypeInfo* type = ui ? types::Find("LayoutRect") : nullptr;
    if (ui && !type) context.Problem("a UI object needs the LayoutRect type, not linked in");
    if (const auto it = data.find("components"); it != data.end()) {
        for (const Json& entry : *it) {
            const TypeInfo* named = types::Find(entry.value("type", std::string()));
            if (named && named != &Transform::StaticType() && named->IsA(Transform::StaticType()))
                type = named;
        }
    }
    if (!type || !type->create) return nullptr;
    return std::unique_ptr<Transform>(static_cast<Transform*>(type->create().release()));
}

}  // namespace

void ReadFields(Object& target, const Json& data, LoadContext& context) {
    const TypeInfo& type = target.Type();
    for (const auto& [key, value] : data.items()) {
        if (key == "type" || key == "enabled") continue;
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            context.Problem(type.name + " has no field \"" + key + "\"");
            continue;
        }
        try {
            field->read(target, value, context);
        } catch (const std::exception& e) {
            context.Problem(type.name + "." + key + ": " + e.what());
        }
    }
}

SceneObject& BuildObject(const Json& data, Transform* parent, LoadContext& context) {
    const std::string name = data.value("name", std::string("Object"));
    const bool ui = data.value("ui", false);
    SceneObject& object =
        Engine::Current().CreateObject(name, parent, MakeTransform(data, ui, context));
    if (ui) object.SetLayer(Layers::UI);
    if (data.contains("layer")) object.SetLayer(ReadLayer(data["layer"]));
    if (!data.value("active", true)) object.SetActive(false);
    Transform& transform = object.GetTransform();
    if (data.contains("position"))
        transform.SetLocalPosition(ReadVector<glm::vec3>(data["position"]));
    if (data.contains("rotation")) {
        glm::quat rotation;
        FieldCodec<glm::quat>::Read(data["rotation"], rotation, context);
        transform.SetLocalRotation(rotation);
    }
    if (data.contains("scale")) transform.SetLocalScale(ReadVector<glm::vec3>(data["scale"]));

    if (const auto it = data.find("components"); it != data.end()) {
        for (const Json& entry : *it) {
            const std::string typeName = entry.value("type", std::string());
            const TypeInfo* type = types::Find(typeName);
            if (!type) {
                context.Problem(object.Path() + ": unknown component type \"" + typeName + "\"");
                continue;
            }
            Component* component = nullptr;
            if (type->IsA(Transform::StaticType())) {
                component = &transform;
            } else {
                component = object.AddComponent(*type);
            }
            if (!component) {
                context.Problem(object.Path() + ": cannot add a \"" + typeName + "\"");
                continue;
            }
            if (!entry.value("enabled", true)) component->SetEnabled(false);
            ReadFields(*component, entry, context);
        }
    }
    if (const auto it = data.find("children"); it != data.end()) {
        for (const Json& child : *it) BuildObject(child, &transform, context);
    }
    return object;
}

namespace {
void ReportProblems(const LoadContext& context, const std::string& what) {
    for (const std::string& problem : context.Problems()) Log::Error(what + ": " + problem);
}
}  // namespace

void BuildScene(const Json& scene) {
    Engine::Current().Batch([&] {
        LoadContext context;
        if (const auto it = scene.find("objects"); it != scene.end()) {
            for (const Json& object : *it) BuildObject(object, nullptr, context);
        }
        context.ResolveDeferred();
        ReportProblems(context, "scene");
    });
}

bool LoadSceneFile(const std::string& name) {
    const Json* scene = Resources::LoadJson("scenes/" + name + ".json");
    if (!scene) return false;
    Json copy = *scene;
    Engine::Current().LoadScene(name, [copy = std::move(copy)] { BuildScene(copy); });
    return true;
}

Json Dump(const SceneObject& object) {
    Json out = Json::object();
    out["name"] = object.Name();
    out["active"] = object.ActiveSelf();
    out["layer"] = object.Layer();
    const Transform& t = object.GetTransform();
    out["position"] = FieldCodec<glm::vec3>::Write(t.LocalPosition());
    out["rotation"] = FieldCodec<glm::quat>::Write(t.LocalRotation());
    out["scale"] = FieldCodec<glm::vec3>::Write(t.LocalScale());
    Json components = Json::array();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        Json entry = Json::object();
        entry["type"] = c.Type().name;
        entry["enabled"] = c.Enabled();
        c.Type().ForEachField([&](const FieldInfo& f) { entry[f.name] = f.write(c); });
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    for (size_t i = 0; i < object.ChildCount(); ++i) children.push_back(Dump(object.Child(i)));
    out["children"] = std::move(children);
    return out;
}

}  // namespace SceneData

TemplateRecipe DataTemplateRecipe(const std::string& name) {
    return [name](Transform* parent) -> SceneObject& {
        const Json* data = Resources::LoadJson("templates/" + name + ".json");
        static const Json kMissing = Json{{"name", "missing template"}};
        if (!data) Log::Error("template \"" + name + "\" is missing");
        LoadContext context;
        SceneObject& root = SceneData::BuildObject(data ? *data : kMissing, parent, context);
        context.SetRoot(&root);
        context.ResolveDeferred();
        for (const std::string& problem : context.Problems())
            Log::Error("template " + name + ": " + problem);
        return root;
    };
}

}  // namespace host
