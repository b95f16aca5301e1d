#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"

namespace host {

// A recipe that builds a fresh object tree under a parent and returns its root.
using TemplateRecipe = std::function<SceneObject&(Transform* parent)>;

// Builds the tree described by a template file (templates/<name>.json).
TemplateRecipe DataTemplateRecipe(const std::string& name);

// A template whose root carries a T. Authored templates are data files; code may give a
// lambda.
template <class T>
class Template {
  public:
    Template() = default;
    explicit Template(TemplateRecipe recipe, std::string name = {})
        : recipe_(std::make_shared<TemplateRecipe>(std::move(recipe))), name_(std::move(name)) {}
    static Template FromData(const std::string& name) {
        return Template(DataTemplateRecipe(name), name);
    }

    explicit operator bool() const { return recipe_ != nullptr; }
    const std::string& Name() const { return name_; }
    const TemplateRecipe& Recipe() const { return *recipe_; }

  private:
    std::shared_ptr<const TemplateRecipe> recipe_;
    std::string name_;
};

// Runs the recipe under `parent` (the root keeps the template's local pose) with every
// creation step after the whole tree exists, and returns the root's T (nullptr if it has
// none, or if the recipe threw: that is logged).
template <class T>
T* Instantiate(const Template<T>& from, Transform* parent = nullptr) {
    if (!from) return nullptr;
    SceneObject* root = nullptr;
    Engine::Current().Batch([&] { root = &from.Recipe()(parent); }, "Template", from.Name());
    return root ? root->Get<T>() : nullptr;
}

template <class T>
struct FieldCodec<Template<T>> {
    static void Read(const Json& json, Template<T>& value, LoadContext&) {
        value = json.is_null() ? Template<T>() : Template<T>::FromData(json.get<std::string>());
    }
    static Json Write(const Template<T>& value) {
        return value ? Json(value.Name()) : Json(nullptr);
    }
};

}  // namespace host
