#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/core/scene_object.h"

namespace host {

// A loaded scene: the root objects it owns. The engine has the scene last loaded and the one
// that holds the objects kept across scene loads.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(size_t index) const { return *roots_[index]; }
    // The root or descendant at a "Root/Child/Name" path.
    SceneObject* Find(std::string_view path) const;

  private:
    friend class Engine;
    friend class SceneObject;
    friend class Transform;

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace host
