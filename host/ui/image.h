#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "host/core/component.h"

namespace host {

// A rectangle of colour (tinting a sprite when it names one) filling its layout rectangle.
class Image : public Component {
    HOST_TYPE(Image, Component)
  public:
    glm::vec4 color{1.f};
    std::string sprite;         // an image of the content folder; empty: plain colour
    bool raycastTarget = true;  // whether UI raycasts stop at it
};

}  // namespace host
