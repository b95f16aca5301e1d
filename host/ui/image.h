#pragma once

#include <string>

#include "host/core/ref.h"
#include "host/ui/graphic.h"
#include "host/ui/layout/layout_element.h"

namespace host {

class Sprite;
struct DrawItem;

// A rectangle of colour, or of a sprite tinted by the colour, filling its layout rectangle:
// whole (simple), nine-sliced by the sprite's borders, or filled part way (for bars and
// timers). Its preferred size is the sprite's.
class Image : public Graphic, public ILayoutElement {
    HOST_TYPE(Image, Graphic)
  public:
    enum class ImageType { Simple, Sliced, Filled };
    // Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the corner 0
    // bottom left, 1 top left, 2 top right, 3 bottom right; Radial180 and Radial360 the edge
    // 0 bottom, 1 left, 2 top, 3 right.
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::string& SpriteName() const { return sprite; }
    void SetSpriteName(std::string name);
    // The sprite asset of that name; nullptr for a plain colour or a bare texture.
    const Sprite* GetSprite() const;
    ImageType GetImageType() const { return imageType; }
    void SetImageType(ImageType value) { imageType = value; }
    float FillAmount() const { return fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    float MinWidth() const override { return 0.f; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0.f; }
    float PreferredHeight() const override;

    void AddTo(DrawListBuilder& out) override;

    // Authored.
    std::string sprite;  // a sprite asset or a texture of the content folder; empty: plain colour
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    bool preserveAspect = false;

  private:
    void FindSprite() const;
    struct Quad;
    DrawItem* AddQuad(DrawListBuilder& out, const Quad& quad);
    void AddSliced(DrawListBuilder& out, const Quad& whole);
    void AddFilled(DrawListBuilder& out, const Quad& whole);

    // Looked up when the name changes, not every frame.
    mutable std::string foundFor_;
    mutable Ref<Sprite> found_;
    mutable uint32_t texture_ = 0;
};

}  // namespace host
