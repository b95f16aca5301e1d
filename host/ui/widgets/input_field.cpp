/*
 * Edits one line of text through editing_ and mirrors the result into the authored text field, the
 * label and the placeholder. Setters and keystrokes both end in Changed, which copies the text
 * out, restarts the blink and notifies if asked. Starting to edit selects the owner in the event
 * system and ending gives that selection up, while isEditing_ guards both against repeated calls.
 */
#include "host/ui/widgets/input_field.h"

#include <algorithm>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/time.h"
#include "host/platform/input.h"
#include "host/ui/events/event_system.h"
#include "host/ui/events/pointer_record.h"
#include "host/ui/label.h"

namespace host {

HOST_DEFINE_TYPE(InputField, "InputField", [](auto& t) {
    t.Field("text", &InputField::text);
    t.Field("textLabel", &InputField::textLabel);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("contentType", &InputField::contentType);
    t.Field("caretBlinkRate", &InputField::caretBlinkRate);
    t.Field("caretWidth", &InputField::caretWidth);
    t.Field("caretColor", &InputField::caretColor);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onStartEdit", &InputField::onStartEdit);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Field("onSubmit", &InputField::onSubmit);
})

void InputField::Configure() {
    editing_.SetType(contentType);
    // A negative limit is treated as 0, which means no limit.
    editing_.SetCharacterLimit(static_cast<size_t>(std::max(characterLimit, 0)));
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = limit;
    // Setting the current text again makes Set apply the new limit to it.
    SetText(text);
}

void InputField::SetContentType(ContentType type) {
    contentType = type;
    SetText(text);
}

void InputField::OnCreate() {
    Control::OnCreate();
    Configure();
    editing_.SetText(text);
    // Listeners are not told of the authored text being loaded; text still takes over whatever the
    // filter made of it.
    Changed(false);
}

void InputField::OnValidate() {
    Control::OnValidate();
    Configure();
    if (text != editing_.Text()) editing_.SetText(text);
    Changed(false);
}

void InputField::OnDisable() {
    Control::OnDisable();
    EndEditing();
}

void InputField::Set(std::string_view value, bool notify) {
    Configure();
    // A copy to compare with after filtering: a value that the filter reduces to the old text
    // raises nothing.
    const std::string old = editing_.Text();
    editing_.SetText(std::string(value));  // may be a view of the old text
    if (editing_.Text() != old) Changed(notify);
}

void InputField::Changed(bool notify) {
    text = editing_.Text();
    blink_ = 0.f;  // the caret shows at once after a change
    Show();
    if (notify) onValueChanged.Invoke(text);
}

void InputField::Show() {
    if (Label* label = textLabel.Get(); label && label->Text() != text) label->SetText(text);
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

void InputField::StartEditing() {
    if (isEditing_ || !IsInteractable()) return;
    isEditing_ = true;
    before_ = text;
    editing_.SetCaretPosition(editing_.Length());
    blink_ = 0.f;
    // Another field being edited ends its editing here.
    if (EventSystem* system = EventSystem::Current()) system->SetSelected(&Owner());
    Show();
    onStartEdit.Invoke(text);
}

void InputField::EndEditing() {
    if (!isEditing_) return;
    // Cleared before the selection changes, so that a deselect callback re-entering this method
    // returns at once and onEndEdit is raised once.
    isEditing_ = false;
    // The selection is dropped only while it is still this field's; one that has passed to another
    // object is left alone.
    if (EventSystem* system = EventSystem::Current(); system && system->Selected() == &Owner()) {
        system->SetSelected(nullptr);
    }
    Show();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerRecord& pointer) {
    if (pointer.button != PointerButton::Left) return;
    StartEditing();
}

void InputField::OnUpdate() {
    Control::OnUpdate();
    if (!isEditing_) return;
    if (!IsInteractable()) {
        // Text typed so far is kept, as only Escape restores the old text.
        EndEditing();
        return;
    }
    bool changed = false, submit = false, cancel = false;
    for (const Keystroke& keystroke : GetInput().KeystrokesThisFrame()) {
        // Enter or Escape ends the loop, so later keys of the same frame are dropped: "a", Enter,
        // "b" submits with only the "a" applied.
        if (keystroke.key == Key::Enter) {
            submit = true;
            break;
        }
        if (keystroke.key == Key::Escape) {
            cancel = true;
            break;
        }
        // Apply comes first in the expression, because with changed on the left a true value would
        // skip the remaining keystrokes.
        changed = editing_.Apply(keystroke) || changed;
    }
    // This also takes back keys applied earlier in this same frame.
    if (cancel && editing_.Text() != before_) {
        editing_.SetText(before_);
        changed = true;
    }
    // Listeners hear of the new value first, then of the submit, and last of the end of editing.
    if (changed) Changed(true);
    if (submit) onSubmit.Invoke(text);
    if (submit || cancel) {
        EndEditing();
        return;
    }
    blink_ += Time::UnscaledDeltaTime();
    Show();
}

}  // namespace host
