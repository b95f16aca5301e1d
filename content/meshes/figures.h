#pragma once

#include <memory>
#include <span>

#include "host/core/resources.h"

namespace host {
class Mesh;
}

// The game's meshes, made from primitives and known to the resources by name, so that scene
// data writes {"type": "MeshComponent", "mesh": {"asset": "meshes/PlayerBody"}}. Every figure
// stands on its own origin with y up and faces +z; content/README.md lists where their joints
// sit, which the figure templates and the clips in content/anim rely on.
namespace content::Meshes {

struct NamedMesh {
    const char* name;
    std::unique_ptr<host::Mesh> (*build)();
};

// Every mesh above, by name.
std::span<const NamedMesh> All();

// Makes every mesh of All() loadable by name (done once when the library loads; calling again
// does nothing more).
void Register();

}  // namespace content::Meshes
