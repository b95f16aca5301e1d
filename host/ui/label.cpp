/*
 * Keeps a label's preferred sizes and glyphs in step with its text and style, and does the work
 * only after a change. Refresh compares both with the last ones seen; a difference raises the
 * version, drops the measured sizes and asks for a layout pass. The size getters and Layout call
 * Refresh before they use their caches, and Layout builds the glyphs again when the version or the
 * rectangle differs from its last build.
 */
#include "host/ui/label.h"

#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/draw/draw_list_builder.h"
#include "host/ui/draw/font.h"
#include "host/ui/fade_group.h"
#include "host/ui/layout/layout_rebuilder.h"
#include "host/ui/layout_rect.h"

namespace host {

HOST_DEFINE_TYPE(Label, "Label", [](auto& t) {
    t.Field("text", &Label::text);
    t.Field("font", &Label::font);
    t.Field("fontSize", &Label::fontSize);
    t.Field("alignment", &Label::alignment);
    t.Field("verticalAlignment", &Label::verticalAlignment);
    t.Field("horizontalOverflow", &Label::horizontalOverflow);
    t.Field("verticalOverflow", &Label::verticalOverflow);
    t.Field("lineSpacing", &Label::lineSpacing);
})

template <class T>
void Label::Change(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    Refresh();
}

void Label::SetText(std::string value) {
    Change(text, std::move(value));
}
void Label::SetFontName(std::string name) {
    Change(font, std::move(name));
}
void Label::SetFontSize(float value) {
    // Zero, negative and NaN sizes all become 0, as none of them compares greater than 0.
    Change(fontSize, value > 0.f ? value : 0.f);
}
void Label::SetAlignment(TextAlignment value) {
    Change(alignment, value);
}
void Label::SetVerticalAlignment(VerticalAlignment value) {
    Change(verticalAlignment, value);
}
void Label::SetHorizontalOverflow(HorizontalOverflow value) {
    Change(horizontalOverflow, value);
}
void Label::SetVerticalOverflow(VerticalOverflow value) {
    Change(verticalOverflow, value);
}
void Label::SetLineSpacing(float value) {
    Change(lineSpacing, value);
}

TextStyle Label::Style() const {
    // While no font has been found the lookup is repeated on each call; after that, only a new
    // name repeats it.
    if (!font_ || fontFor_ != font) {
        fontFor_ = font;
        font_ = Font::Find(font);
    }
    return TextStyle{font_,           fontSize,          lineSpacing,
                     alignment,       verticalAlignment, horizontalOverflow,
                     verticalOverflow};
}

void Label::SetLayoutDirty() const {
    if (!ActiveAndEnabled()) return;
    if (LayoutRect* rect = Rect()) LayoutRebuilder::MarkForRebuild(*rect);
}

void Label::Refresh() const {
    const TextStyle style = Style();
    if (text == measuredText_ && style == measuredStyle_) return;
    measuredText_ = text;
    measuredStyle_ = style;
    ++measuredVersion_;
    preferredWidth_ = -1.f;
    preferredHeight_ = -1.f;
    SetLayoutDirty();
}

float Label::PreferredWidth() const {
    Refresh();
    if (preferredWidth_ < 0.f) preferredWidth_ = measure_.PreferredWidth(text, measuredStyle_);
    return preferredWidth_;
}

float Label::PreferredHeight() const {
    Refresh();
    const LayoutRect* rect = Rect();
    const float width = rect ? rect->Size().x : 0.f;
    // The height depends on where lines wrap, so a new rectangle width calls for a new measurement
    // even when the text and style are unchanged.
    if (preferredHeight_ < 0.f || preferredHeightFor_ != width) {
        preferredHeight_ = measure_.PreferredHeight(text, measuredStyle_, width);
        preferredHeightFor_ = width;
    }
    return preferredHeight_;
}

const TextLayout& Label::Layout() {
    Refresh();
    const LayoutRect* rect = Rect();
    const glm::vec2 min = rect ? rect->LocalRect().min : glm::vec2(0.f);
    const glm::vec2 size = rect ? rect->Size() : glm::vec2(0.f);
    // The laid-out version starts at 0 and the measured one at 1, so the first call builds. A
    // moved or resized rectangle does not raise the version, so its corner and size are compared
    // as well.
    if (laidOutVersion_ != measuredVersion_ || min != laidOutMin_ || size != laidOutSize_) {
        layout_.Build(text, measuredStyle_, min, size);
        laidOutVersion_ = measuredVersion_;
        laidOutMin_ = min;
        laidOutSize_ = size;
    }
    return layout_;
}

void Label::AddTo(DrawListBuilder& out) {
    const TextLayout& laidOut = Layout();
    if (laidOut.Glyphs().empty()) return;
    const LayoutRect* rect = Rect();
    DrawItem* item = out.Add(*this, DrawKind::Text, rect->LocalRect().min, rect->LocalRect().Max());
    if (item) out.AddGlyphs(*item, laidOut.Glyphs());
}

void Label::OnEnable() {
    Graphic::OnEnable();
    SetLayoutDirty();
}

void Label::OnDisable() {
    Graphic::OnDisable();
    // Marks the rectangle directly, because SetLayoutDirty returns early for a label that is no
    // longer active and enabled, and the layout around it still has to take up the change.
    if (LayoutRect* rect = Rect()) LayoutRebuilder::MarkForRebuild(*rect);
}

}  // namespace host
