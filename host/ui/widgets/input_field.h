#pragma once

#include <string>

#include "host/core/ref.h"
#include "host/core/scene_event.h"
#include "host/ui/widgets/control.h"
#include "host/ui/widgets/text_editing.h"

namespace host {

class Label;

// A single-line text field. A click (a tap, not a drag) starts editing: the field becomes the
// event system's selected object and takes the keyboard's text from the input state; Enter
// submits and ends editing, Escape ends it and puts back the text from before, and a press
// anywhere else ends it. The text label shows the text, the placeholder shows while it is
// empty, and a blinking caret marks where typing goes.
class InputField : public Control, public PointerClickHandler, public SelectHandler {
    HOST_TYPE(InputField, Control)
  public:
    const std::string& Text() const { return editing_.Text(); }
    // Filtered by the content type and cut to the character limit; raises onValueChanged
    // when the text changes.
    void SetText(std::string_view value) { Set(value, true); }
    void SetTextWithoutNotify(std::string_view value) { Set(value, false); }

    // Both apply to the text at once, and to what is typed from then on.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType type);

    bool IsEditing() const { return isEditing_; }
    // Raises onStartEdit; nothing when it is already editing or is not interactable.
    void StartEditing();
    // Raises onEndEdit with the text; nothing when it is not editing.
    void EndEditing();
    size_t CaretPosition() const { return editing_.CaretPosition(); }
    void SetCaretPosition(size_t position) { editing_.SetCaretPosition(position); }

    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnValidate() override;
    void OnPointerClick(PointerRecord& pointer) override;
    void OnSelect() override {}
    void OnDeselect() override { EndEditing(); }

    // Authored.
    std::string text;
    Ref<Label> textLabel;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // characters; 0: none
    ContentType contentType = ContentType::Standard;
    float caretBlinkRate = 0.85f;  // blinks per second; 0: steady
    float caretWidth = 2.f;
    glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1.f};
    SceneEvent<std::string> onValueChanged;
    SceneEvent<std::string> onStartEdit;
    SceneEvent<std::string> onEndEdit;
    SceneEvent<std::string> onSubmit;

  private:
    void Set(std::string_view value, bool notify);
    void Configure();
    void Show();
    void Changed(bool notify);

    TextEditing editing_;
    bool isEditing_ = false;
    std::string before_;  // the text when editing started, for Escape
    float blink_ = 0.f;
};

}  // namespace host
