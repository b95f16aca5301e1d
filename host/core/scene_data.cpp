/*
 * Builds live object trees from JSON and dumps them back. BuildScene and the template recipe both
 * drive BuildObject, which merges in a template, creates the object, applies its members, adds its
 * components and then recurses into its children. One LoadContext travels through a whole build
 * and gathers problems and postponed references. The caller resolves those once the tree stands,
 * since a reference may point to an object built later. A bad value is recorded as a problem and
 * the rest still loads.
 */
#include "host/core/scene_data.h"

#include <memory>
#include <optional>
#include <stdexcept>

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
    // With a root set, "./Arm/Hand" looks for "Arm/Hand" below it; without one the result is null.
    if (path.rfind("./", 0) == 0) return root_ ? root_->FindChild(path.substr(2)) : nullptr;
    // When both scenes hold the path, the active scene wins over the kept one.
    if (SceneObject* found = Engine::Current().ActiveScene().Find(path)) return found;
    return Engine::Current().KeptScene().Find(path);
}

void LoadContext::ResolveDeferred() {
    for (auto& resolve : deferred_) resolve();
    // Emptying the list keeps a second call from running the same callbacks again.
    deferred_.clear();
}

// Picks what a reference to an object means for a field of type `wanted`: the object itself, or
// its first component of that type or a type derived from it. `wanted` must not be null when
// `object` is set.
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
    // A component is known only by its owner's path, so two components on one object give the same
    // text.
    if (const auto* c = dynamic_cast<const Component*>(target)) return c->Owner().Path();
    if (const auto* a = dynamic_cast<const DataAsset*>(target)) return a->Name();
    return {};
}

Json WriteReference(const Object* target) {
    if (!target) return nullptr;
    // Assets are wrapped in an object so that their names cannot be confused with scene paths,
    // which are plain strings.
    if (const auto* a = dynamic_cast<const DataAsset*>(target)) return Json{{"asset", a->Name()}};
    return ReferencePath(target);
}

namespace SceneData {
namespace {

// A value of a field type, read as that field would read it.
template <class T>
T Read(const Json& json, LoadContext& context) {
    // An exception from the codec passes through to ReadMember, which reports it.
    T value{};
    FieldCodec<T>::Read(json, value, context);
    return value;
}

int ReadLayer(const Json& json) {
    if (json.is_number_integer()) {
        // Read as 64 bits so that the range test sees the real number: 4294967296 cut to 32 bits
        // would become 0 and pass as a layer.
        const auto layer = json.get<int64_t>();
        if (layer < 0 || layer > 31) throw std::out_of_range("a layer is 0 to 31");
        return static_cast<int>(layer);
    }
    const std::string name = json.get<std::string>();
    const int layer = Layers::NameToLayer(name);
    // A misspelt name would otherwise leave the object on Default, meeting what it should not.
    if (layer < 0) throw std::invalid_argument("no layer is named \"" + name + "\"");
    return layer;
}

// The object's own transform: the kind its components name (a Transform entry), a layout
// rectangle for a UI object, else a plain one.
std::unique_ptr<Transform> MakeTransform(const Json& data, bool ui, LoadContext& context) {
    // The type must be settled before the object exists, because CreateObject takes the finished
    // transform. The entry's fields are read later, by AddComponent.
    const TypeInfo* type = ui ? types::Find("LayoutRect") : nullptr;
    if (ui && !type) context.Problem("a UI object needs the LayoutRect type, not linked in");
    if (const auto it = data.find("components"); it != data.end() && it->is_array()) {
        for (const Json& entry : *it) {
            const auto typeName = entry.is_object() ? entry.find("type") : entry.end();
            if (typeName == entry.end() || !typeName->is_string()) continue;
            const TypeInfo* named = types::Find(typeName->get<std::string>());
            // A plain "Transform" entry is passed over so that it does not undo a UI object's
            // LayoutRect. Among several more specific entries the last one wins.
            if (named && named != &Transform::StaticType() && named->IsA(Transform::StaticType()))
                type = named;
        }
    }
    if (!type || !type->create) return nullptr;
    return std::unique_ptr<Transform>(static_cast<Transform*>(type->create().release()));
}

// Reads one member of an object's data: a value of the wrong shape is a problem of the load,
// reported with where it is, and the rest of the data still loads.
template <class Read>
void ReadMember(const Json& data, const char* key, const SceneObject& object, LoadContext& context,
                Read read) {
    const auto it = data.find(key);
    if (it == data.end()) return;
    // The callers read the value before they call a setter, so a value that cannot be read leaves
    // the object as it was.
    try {
        read(*it);
    } catch (const std::exception& e) {
        context.Problem(object.Path() + " \"" + key + "\": " + e.what());
    }
}

// The entries of a list member ("components", "children"); a member that is no list is a
// problem.
const Json* ListMember(const Json& data, const char* key, const SceneObject& object,
                       LoadContext& context) {
    const auto it = data.find(key);
    if (it == data.end()) return nullptr;
    // The pointer reaches into `data`, which must outlive its use.
    if (it->is_array()) return &*it;
    context.Problem(object.Path() + " \"" + key + "\" is " + it->type_name() + ", not a list");
    return nullptr;
}

void AddComponent(SceneObject& object, const Json& entry, LoadContext& context) {
    const auto typeName = entry.find("type");
    if (!entry.is_object() || typeName == entry.end() || !typeName->is_string()) {
        context.Problem(object.Path() + ": a component is {\"type\": name, ...}, not " +
                        entry.dump());
        return;
    }
    const TypeInfo* type = types::Find(typeName->get<std::string>());
    if (!type) {
        context.Problem(object.Path() + ": unknown component type " + typeName->dump());
        return;
    }
    Component* component = nullptr;
    if (type->IsA(Transform::StaticType())) {
        // The object's own transform, when it is one: a LayoutRect entry needs a UI object.
        Transform& transform = object.GetTransform();
        // The transform already exists, so an entry can only configure it. A "Transform" entry
        // fits every kind, but if two entries name unrelated transform types, the one that
        // MakeTransform did not choose is reported below.
        if (transform.Type().IsA(*type)) component = &transform;
    } else {
        component = object.AddComponent(*type);
    }
    if (!component) {
        context.Problem(object.Path() + ": cannot add a " + typeName->dump());
        return;
    }
    ReadMember(entry, "enabled", object, context, [&](const Json& enabled) {
        // Only false acts; true or no member leaves the state the component was created with.
        if (!Read<bool>(enabled, context)) component->SetEnabled(false);
    });
    ReadFields(*component, entry, context);
}

}  // namespace

void ReadFields(Object& target, const Json& data, LoadContext& context) {
    const TypeInfo& type = target.Type();
    for (const auto& [key, value] : data.items()) {
        // These two keys belong to the entry and not to the type's fields; AddComponent handles
        // them for components.
        if (key == "type" || key == "enabled") continue;
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            context.Problem(type.name + " has no field \"" + key + "\"");
            continue;
        }
        // Each field has its own try, so one bad value does not stop the fields after it.
        try {
            field->read(target, value, context);
        } catch (const std::exception& e) {
            context.Problem(type.name + "." + key + ": " + e.what());
        }
    }
}

namespace {

// {"template": name, ...}: the template's object with this entry's members over its own, and
// this entry's components and children after the template's. Nested uses stop at a depth that
// no authored content reaches, so that a template that includes itself is reported, not followed.
constexpr int kMaxTemplateDepth = 16;
// Counts the template expansions now being built on this thread. Uses inside one another add up,
// while siblings do not, because each use gives its level back when its object is done.
thread_local int templateDepth = 0;

// Returns the merged data, or nothing when there is no usable template; BuildObject then builds
// the entry from its own members alone.
std::optional<Json> ExpandTemplate(const Json& data, LoadContext& context) {
    const auto name = data.find("template");
    if (name == data.end()) return std::nullopt;
    if (!name->is_string()) {
        context.Problem("\"template\" is " + std::string(name->type_name()) + ", not a name");
        return std::nullopt;
    }
    const Json* found = Resources::LoadData("templates", name->get<std::string>());
    if (!found || !found->is_object()) {
        context.Problem("template " + name->dump() + " is missing");
        return std::nullopt;
    }
    // With 16 expansions open, a 17th inside them is refused, which ends a template that includes
    // itself.
    if (templateDepth >= kMaxTemplateDepth) {
        context.Problem("template " + name->dump() + " is nested too deep");
        return std::nullopt;
    }
    // A copy, because `found` points at the cached file that later uses of the template read
    // again.
    Json merged = *found;
    for (const auto& [key, value] : data.items()) {
        // The entry's own "template" is dropped, but one inside the template's data stays in the
        // merged result, so a template based on another is expanded by the next BuildObject call.
        if (key == "template") continue;
        Json& into = merged[key];
        // Template components [A, B] with entry components [C] give [A, B, C]. Other members are
        // replaced whole, so a "position" in the entry takes the place of all three numbers.
        if ((key == "components" || key == "children") && into.is_array() && value.is_array()) {
            into.insert(into.end(), value.begin(), value.end());
        } else {
            into = value;
        }
    }
    return merged;
}

}  // namespace

SceneObject& BuildObject(const Json& data, Transform* parent, LoadContext& context) {
    Engine& engine = Engine::Current();
    if (data.is_object()) {
        if (std::optional<Json> expanded = ExpandTemplate(data, context)) {
            ++templateDepth;
            // The destructor lowers the depth after the nested build returns, and also when it
            // throws; otherwise later builds on this thread would start too deep.
            struct Leave {
                ~Leave() { --templateDepth; }
            } leave;
            return BuildObject(*expanded, parent, context);
        }
    }
    if (!data.is_object()) {
        // Even unusable data yields an object, since the function returns a reference and the
        // report needs a path.
        SceneObject& object = engine.CreateObject("Object", parent);
        context.Problem(object.Path() + ": an object is {\"name\": ..., ...}, not " + data.dump());
        return object;
    }
    const auto name = data.find("name");
    const auto ui = data.find("ui");
    const bool named = name != data.end() && name->is_string();
    const std::string objectName = named ? name->get<std::string>() : "Object";
    // Only the boolean true counts: 1 or "true" compares unequal, makes a non-UI object and is
    // reported below.
    const bool isUi = ui != data.end() && *ui == true;
    SceneObject& object =
        engine.CreateObject(objectName, parent, MakeTransform(data, isUi, context));
    // Set before "layer" is read, so that an authored layer overrides it.
    if (isUi) object.SetLayer(Layers::UI);
    if (name != data.end() && !named) {
        context.Problem(object.Path() + " \"name\" is " + name->type_name() + ", not a string");
    }
    if (ui != data.end() && !ui->is_boolean()) {
        context.Problem(object.Path() + " \"ui\" is " + ui->type_name() + ", not true or false");
    }
    ReadMember(data, "layer", object, context,
               [&](const Json& layer) { object.SetLayer(ReadLayer(layer)); });
    ReadMember(data, "active", object, context, [&](const Json& active) {
        if (!Read<bool>(active, context)) object.SetActive(false);
    });
    // Placement comes before the components, so fields in a transform entry are written over these
    // values.
    Transform& transform = object.GetTransform();
    ReadMember(data, "position", object, context, [&](const Json& position) {
        transform.SetLocalPosition(Read<glm::vec3>(position, context));
    });
    ReadMember(data, "rotation", object, context, [&](const Json& rotation) {
        transform.SetLocalRotation(Read<glm::quat>(rotation, context));
    });
    ReadMember(data, "scale", object, context, [&](const Json& scale) {
        transform.SetLocalScale(Read<glm::vec3>(scale, context));
    });
    if (const Json* components = ListMember(data, "components", object, context)) {
        for (const Json& entry : *components) AddComponent(object, entry, context);
    }
    if (const Json* children = ListMember(data, "children", object, context)) {
        // Children come last, when this object's transform and components are already set up, and
        // share the same context so that their references resolve with the rest.
        for (const Json& child : *children) BuildObject(child, &transform, context);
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
        // Runs after every root is built, so the first object may refer to the last by path.
        context.ResolveDeferred();
        ReportProblems(context, "scene");
    });
}

bool LoadSceneFile(const std::string& name) {
    const Json* scene = Resources::LoadJson("scenes/" + name + ".json");
    if (!scene) return false;
    // The callback owns its copy and so does not depend on the cached file, which SetContentFolder
    // can clear.
    Json copy = *scene;
    Engine::Current().LoadScene(name, [copy = std::move(copy)] { BuildScene(copy); });
    // True means that the file was found and parsed; problems in its objects go to the log.
    return true;
}

// Writes the tree as it stands: members that came from a template appear in full, with no
// "template" or "ui" key.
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
    // Captures only the name, so the data is looked up again at each build and follows a change of
    // content folder.
    return [name](Transform* parent) -> SceneObject& {
        const Json* data = Resources::LoadData("templates", name);
        // A missing template still gives the caller an object, named so that it stands out in the
        // scene.
        static const Json kMissing = Json{{"name", "missing template"}};
        if (!data) Log::Error("template \"" + name + "\" is missing");
        LoadContext context;
        SceneObject& root = SceneData::BuildObject(data ? *data : kMissing, parent, context);
        // The root must be set before the references resolve, or "." and "./" paths would not
        // reach this new instance.
        context.SetRoot(&root);
        context.ResolveDeferred();
        for (const std::string& problem : context.Problems())
            Log::Error("template " + name + ": " + problem);
        return root;
    };
}

}  // namespace host
