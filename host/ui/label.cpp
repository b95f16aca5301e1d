#include "host/ui/label.h"

#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/fade_group.h"

namespace host {

HOST_DEFINE_TYPE(Label, "Label", [](auto& t) {
    t.Field("text", &Label::text);
    t.Field("fontSize", &Label::fontSize);
    t.Field("alignment", &Label::alignment);
})

glm::vec4 Label::DrawnColor() const {
    glm::vec4 drawn = color;
    drawn.w *= FadeGroup::EffectiveAlpha(Owner());
    return drawn;
}

}  // namespace host
