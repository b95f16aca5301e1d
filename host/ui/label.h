#pragma once

#include <string>

#include "host/ui/draw/text_layout.h"
#include "host/ui/graphic.h"
#include "host/ui/layout/layout_element.h"

namespace host {

class Font;

// A text label of the UI: the string it shows in a font, size and colour, aligned, wrapped
// and cut to its layout rectangle. Its preferred width is the text on one line per paragraph;
// its preferred height, the text wrapped at the rectangle's current width. Both come from the
// font's real metrics, the same ones its glyphs are drawn with.
class Label : public Graphic, public ILayoutElement {
    HOST_TYPE(Label, Graphic)
  public:
    const std::string& Text() const { return text; }
    void SetText(std::string value);
    // The font's name (DejaVu Sans by default).
    const std::string& FontName() const { return font; }
    void SetFontName(std::string name);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value);
    VerticalAlignment GetVerticalAlignment() const { return verticalAlignment; }
    void SetVerticalAlignment(VerticalAlignment value);
    HorizontalOverflow GetHorizontalOverflow() const { return horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow value);
    VerticalOverflow GetVerticalOverflow() const { return verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow value);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);

    // The text as laid out in the rectangle now (the glyphs the draw list gets).
    const TextLayout& Layout();

    float MinWidth() const override { return 0.f; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0.f; }
    float PreferredHeight() const override;

    void AddTo(DrawListBuilder& out) override;
    void OnEnable() override;
    void OnDisable() override;

    // Authored.
    std::string text;
    std::string font = "DejaVuSans";
    float fontSize = 36.f;
    TextAlignment alignment = TextAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1.f;

  private:
    TextStyle Style() const;
    template <class T>
    void Change(T& field, T value);
    // Notices changes, also to the authored fields written directly: a change of what the
    // text measures asks for a new layout pass.
    void Refresh() const;
    void SetLayoutDirty() const;

    // What was last measured and laid out; kept so that an unchanged label costs nothing.
    mutable std::string fontFor_;
    mutable const Font* font_ = nullptr;
    mutable std::string measuredText_;
    mutable TextStyle measuredStyle_;
    mutable uint32_t measuredVersion_ = 1;
    mutable float preferredWidth_ = -1.f;  // -1: not measured
    mutable float preferredHeight_ = -1.f;
    mutable float preferredHeightFor_ = 0.f;  // the width it was measured at
    mutable TextLayout measure_;
    TextLayout layout_;
    uint32_t laidOutVersion_ = 0;
    glm::vec2 laidOutMin_{0.f};
    glm::vec2 laidOutSize_{0.f};
};

}  // namespace host
