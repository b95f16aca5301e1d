#include "host/ui/image.h"

#include "host/core/fields.h"

namespace host {

HOST_DEFINE_TYPE(Image, "Image", [](auto& t) { t.Field("sprite", &Image::sprite); })

}  // namespace host
