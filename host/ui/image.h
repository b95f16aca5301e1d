#pragma once

#include <string>

#include "host/ui/graphic.h"

namespace host {

// A rectangle of colour (tinting a sprite when it names one) filling its layout rectangle.
class Image : public Graphic {
    HOST_TYPE(Image, Graphic)
  public:
    std::string sprite;  // an image of the content folder; empty: plain colour
};

}  // namespace host
