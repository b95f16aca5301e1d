#pragma once

#include <string>

#include "host/core/fields.h"
#include "host/core/type_info.h"

namespace host {

class SceneObject;
class Transform;

// Scenes and templates as data. An object is
//   {"name": "Thrower", "active": true, "layer": "UI" or 5, "ui": false,
//    "position": [x, y, z], "rotation": [x, y, z] (degrees) or [x, y, z, w], "scale": [x, y, z],
//    "components": [{"type": "Thrower", "enabled": true, "<field>": value, ...}],
//    "children": [...]}
// and a scene is {"objects": [...]}. An entry of a transform type ("Transform", "LayoutRect")
// sets the object's own transform, made of that type; "ui": true makes it a layout rectangle
// on layer "UI". {"template": "Coin", ...} builds the template's object (templates/Coin.json)
// with the entry's other members over its own and its components and children added after the
// template's. One loader serves scenes and templates.
namespace SceneData {

// Builds one object tree under `parent`; references resolve when `context` resolves.
SceneObject& BuildObject(const Json& data, Transform* parent, LoadContext& context);
// Builds a whole scene into the engine's active scene, inside a Batch.
void BuildScene(const Json& scene);
// Loads scenes/<name>.json through Engine::LoadScene; false when the file is missing.
bool LoadSceneFile(const std::string& name);
// Reads authored fields into an object of a registered type.
void ReadFields(Object& target, const Json& data, LoadContext& context);
// The debug dump: an object tree back as data.
Json Dump(const SceneObject& object);

}  // namespace SceneData
}  // namespace host
