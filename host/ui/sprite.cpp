/*
 * Registers the members of Sprite under the string names that its authored data uses.
 */
#include "host/ui/sprite.h"

#include "host/core/fields.h"

namespace host {

HOST_DEFINE_TYPE(Sprite, "Sprite", [](auto& t) {
    t.Field("texture", &Sprite::texture);
    t.Field("size", &Sprite::size);
    t.Field("uvMin", &Sprite::uvMin);
    t.Field("uvMax", &Sprite::uvMax);
    t.Field("border", &Sprite::border);
})

}  // namespace host
