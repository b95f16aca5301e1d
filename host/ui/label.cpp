#include "host/ui/label.h"

#include "host/core/fields.h"
#include "host/core/scene_object.h"

namespace host {

HOST_DEFINE_TYPE(Label, "Label", [](auto& t) {
    t.Field("text", &Label::text);
    t.Field("fontSize", &Label::fontSize);
    t.Field("alignment", &Label::alignment);
})

}  // namespace host
