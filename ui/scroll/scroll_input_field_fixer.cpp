/*
 * Hands drag events that reach an input field on to the scroll view found among its parents. A
 * drag ends editing and disables the field; a later click enables it and starts editing. Both
 * references are looked up at start, and handlers do nothing while either is empty.
 */
#include "ui/scroll/scroll_input_field_fixer.h"

#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/events/pointer_record.h"

HOST_DEFINE_TYPE(ScrollInputFieldFixer, "ScrollInputFieldFixer", host::NoFields)

void ScrollInputFieldFixer::OnStart() {
    Component::OnStart();
    _scrollView = GetInParent<host::ScrollView>();
    _input = Get<host::InputField>();
}

void ScrollInputFieldFixer::OnBeginDrag(host::PointerRecord& pointer) {
    if (!Ready()) return;
    _isDragging = true;
    _input->EndEditing();
    _input->SetEnabled(false);
    host::PointerEvents::Send(_scrollView->Owner(), "OnBeginDrag", pointer);
}

void ScrollInputFieldFixer::OnDrag(host::PointerRecord& pointer) {
    if (!Ready()) return;
    host::PointerEvents::Send(_scrollView->Owner(), "OnDrag", pointer);
}

void ScrollInputFieldFixer::OnEndDrag(host::PointerRecord& pointer) {
    if (!Ready()) return;
    _isDragging = false;
    host::PointerEvents::Send(_scrollView->Owner(), "OnEndDrag", pointer);
}

void ScrollInputFieldFixer::OnPointerClick(host::PointerRecord& pointer) {
    // Either sign of a drag blocks editing, so a click arriving before the drag has ended leaves
    // the field disabled.
    if (!Ready() || _isDragging || pointer.dragging) return;
    _input->SetEnabled(true);
    _input->StartEditing();
}
