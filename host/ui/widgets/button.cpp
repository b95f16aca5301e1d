/*
 * Raises onClick for a left click, testing IsInteractable when the click arrives, whatever it was
 * at the press.
 */
#include "host/ui/widgets/button.h"

#include "host/ui/events/pointer_record.h"

namespace host {

HOST_DEFINE_TYPE(Button, "Button", [](auto& t) { t.Field("onClick", &Button::onClick); })

void Button::OnPointerClick(PointerRecord& pointer) {
    if (pointer.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace host
