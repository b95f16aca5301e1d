#include "host/ui/image.h"

namespace host {

HOST_DEFINE_TYPE(Image, "Image", [](auto& t) {
    t.Field("color", &Image::color);
    t.Field("sprite", &Image::sprite);
    t.Field("raycastTarget", &Image::raycastTarget);
})

}  // namespace host
