#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "host/core/data_asset.h"

namespace host {

// A picture that images show: a texture of the content folder, or a part of one, with the
// size it has in a layout and the borders that a sliced image keeps unscaled. Loaded by name
// (assets/<name>.json); an image naming a texture with no such asset shows all of it.
class Sprite : public DataAsset {
    HOST_TYPE(Sprite, DataAsset)
  public:
    // Authored.
    std::string texture;   // a file of the content folder; the asset's name when empty
    glm::vec2 size{0.f};   // its natural size in canvas units (0: none)
    glm::vec2 uvMin{0.f};  // its part of the texture, v down from the top
    glm::vec2 uvMax{1.f};
    glm::vec4 border{0.f};  // left, bottom, right, top, in canvas units
};

}  // namespace host
