#pragma once

#include <string>

#include "host/ui/graphic.h"

namespace host {

enum class TextAlignment { Left, Center, Right };

// A text label of the UI: the string it shows, in a colour and size, laid out in its object's
// layout rectangle.
class Label : public Graphic {
    HOST_TYPE(Label, Graphic)
  public:
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value > 0.f ? value : 0.f; }
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }

    // Authored.
    std::string text;
    float fontSize = 36.f;
    TextAlignment alignment = TextAlignment::Center;
};

}  // namespace host
