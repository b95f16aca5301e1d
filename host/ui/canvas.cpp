#include "host/ui/canvas.h"

namespace host {

HOST_DEFINE_TYPE(Canvas, "Canvas", [](auto& t) {
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("sortingOrder", &Canvas::sortingOrder);
})

}  // namespace host
