#pragma once

#include <string>

namespace host {

class SceneObject;
class Transform;

// Creates an object whose transform is a layout rectangle, on layer "UI", in the current
// engine (see Engine::CreateObject).
SceneObject& CreateUiObject(std::string name, Transform* parent = nullptr);

}  // namespace host
