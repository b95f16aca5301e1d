#include "host/ui/vector_shape.h"

#include "host/core/fields.h"

namespace host {

HOST_DEFINE_TYPE(VectorShape, "VectorShape", [](auto& t) {
    t.Field("kind", &VectorShape::kind);
    t.Field("thickness", &VectorShape::thickness);
    t.Field("cornerRadius", &VectorShape::cornerRadius);
})

}  // namespace host
