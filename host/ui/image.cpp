/*
 * Turns a sprite or a plain colour into quads for the draw list. AddTo joins the layout rectangle
 * and the sprite's texture area into one Quad, then passes it on whole, cut into nine parts, or
 * filled part way. These paths end in AddQuad, which writes the texture id that FindSprite cached,
 * so the sprite lookup has to come before the first quad; AddTo does it through GetSprite.
 */
#include "host/ui/image.h"

#include <algorithm>
#include <array>

#include "host/core/fields.h"
#include "host/core/resources.h"
#include "host/core/scene_object.h"
#include "host/ui/draw/draw_list_builder.h"
#include "host/ui/layout/layout_rebuilder.h"
#include "host/ui/layout_rect.h"
#include "host/ui/sprite.h"
#include "host/ui/ui_system.h"

namespace host {

HOST_DEFINE_TYPE(Image, "Image", [](auto& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::imageType);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
})

// An area of the image's plane and the part of the texture on it (v down from the top).
struct Image::Quad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;

    // The texture coordinates at a fraction of the area (y up).
    glm::vec2 UvAt(glm::vec2 fraction) const {
        // v runs down while the fraction runs up, so fraction 0 gives uvMax.y and fraction 1 gives
        // uvMin.y. With v from 0 to 1, a fraction of 0.25 gives v 0.75.
        return {uvMin.x + (uvMax.x - uvMin.x) * fraction.x,
                uvMax.y + (uvMin.y - uvMax.y) * fraction.y};
    }
    // The part of it between two fractions.
    Quad Part(glm::vec2 from, glm::vec2 to) const {
        const glm::vec2 size = max - min;
        const glm::vec2 a = UvAt(from);
        const glm::vec2 b = UvAt(to);
        // `a` is the lower left corner and `b` the upper right. As v runs down, the smaller v
        // comes from `b` and the larger from `a`.
        return {min + size * from, min + size * to, {a.x, b.y}, {b.x, a.y}};
    }
};

void Image::SetSpriteName(std::string name) {
    if (name == sprite) return;
    sprite = std::move(name);
    // The preferred size comes from the sprite, so a new name can change the layout.
    if (LayoutRect* rect = Rect()) LayoutRebuilder::MarkForRebuild(*rect);
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.f, 1.f);
}

void Image::FindSprite() const {
    // A name whose texture id is still 0 is looked up again on every call; once it has an id, only
    // a change of name causes another lookup.
    if (foundFor_ == sprite && (texture_ != 0 || sprite.empty())) return;
    foundFor_ = sprite;
    found_ = sprite.empty() ? nullptr : Resources::Load<Sprite>(sprite);
    const Sprite* asset = found_.Get();
    // A sprite asset can name its own texture. Without one, the sprite name itself is taken as the
    // texture's name, which is how a bare texture gets drawn.
    const std::string& texture = asset && !asset->texture.empty() ? asset->texture : sprite;
    texture_ = texture.empty() ? 0 : UiSystem::Current().TextureId(texture);
}

const Sprite* Image::GetSprite() const {
    FindSprite();
    return found_.Get();
}

float Image::PreferredWidth() const {
    const Sprite* asset = GetSprite();
    return asset ? asset->size.x : 0.f;
}

float Image::PreferredHeight() const {
    const Sprite* asset = GetSprite();
    return asset ? asset->size.y : 0.f;
}

DrawItem* Image::AddQuad(DrawListBuilder& out, const Quad& quad) {
    // An empty area adds no item, so a sliced sprite with a border of zero width simply leaves out
    // that column.
    if (quad.max.x <= quad.min.x || quad.max.y <= quad.min.y) return nullptr;
    DrawItem* item = out.Add(*this, DrawKind::Quad, quad.min, quad.max);
    if (!item) return nullptr;
    item->texture = texture_;
    item->uvMin = quad.uvMin;
    item->uvMax = quad.uvMax;
    return item;
}

void Image::AddTo(DrawListBuilder& out) {
    const LayoutRect* rect = Rect();
    if (!rect) return;
    const Sprite* asset = GetSprite();
    Quad whole{rect->LocalRect().min, rect->LocalRect().Max(),
               asset ? asset->uvMin : glm::vec2(0.f), asset ? asset->uvMax : glm::vec2(1.f)};
    // Without a sprite asset there are no borders to cut by, so a sliced image goes on and is
    // drawn as one quad. A sliced image with an asset returns here, before preserveAspect is
    // looked at.
    if (imageType == ImageType::Sliced && asset) {
        AddSliced(out, whole);
        return;
    }
    if (preserveAspect && asset && asset->size.x > 0.f && asset->size.y > 0.f) {
        // The largest area of the sprite's shape inside the rectangle, keeping the pivot.
        const glm::vec2 size = whole.max - whole.min;
        const float aspect = asset->size.x / asset->size.y;
        glm::vec2 fitted = size;
        // For a 200 by 100 rectangle and a square sprite the aspect is 1; 200 is more than 100, so
        // the width becomes 100 and the height stays 100.
        if (size.x > size.y * aspect) {
            fitted.x = size.y * aspect;
        } else {
            fitted.y = size.x / aspect;
        }
        // The pivot divides the space left over: with 100 spare in x and a pivot of 0.5, the area
        // starts 50 further right.
        whole.min += (size - fitted) * rect->Pivot();
        whole.max = whole.min + fitted;
    }
    if (imageType == ImageType::Filled) {
        AddFilled(out, whole);
    } else {
        AddQuad(out, whole);
    }
}

void Image::AddSliced(DrawListBuilder& out, const Quad& whole) {
    const Sprite& asset = *GetSprite();
    const glm::vec2 size = whole.max - whole.min;
    if (size.x <= 0.f || size.y <= 0.f) return;
    // Borders that do not fit the rectangle shrink together.
    glm::vec2 low(asset.border.x, asset.border.y);
    glm::vec2 high(asset.border.z, asset.border.w);
    for (int axis = 0; axis < 2; ++axis) {
        const float both = low[axis] + high[axis];
        // Borders of 30 and 10 on a width of 20 are both scaled by 20 / 40, giving 15 and 5. They
        // then meet, and the middle part has no width.
        if (both > size[axis] && both > 0.f) {
            low[axis] *= size[axis] / both;
            high[axis] *= size[axis] / both;
        }
    }
    // Keeps the divisions below from dividing by zero when the sprite has no size.
    const glm::vec2 spriteSize = glm::max(asset.size, glm::vec2(1e-6f));
    const std::array<float, 4> xs{0.f, low.x / size.x, 1.f - high.x / size.x, 1.f};
    const std::array<float, 4> ys{0.f, low.y / size.y, 1.f - high.y / size.y, 1.f};
    // The texture is cut at the authored borders, not the shrunk ones, so a squeezed corner still
    // shows its full piece of the sprite.
    const std::array<float, 4> us{0.f, asset.border.x / spriteSize.x,
                                  1.f - asset.border.z / spriteSize.x, 1.f};
    const std::array<float, 4> vs{0.f, asset.border.y / spriteSize.y,
                                  1.f - asset.border.w / spriteSize.y, 1.f};
    // An area of unit size, used only for its texture coordinates; the positions of the parts come
    // from `whole`.
    const Quad texture{{0.f, 0.f}, {1.f, 1.f}, whole.uvMin, whole.uvMax};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            Quad part = whole.Part({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            const Quad uv = texture.Part({us[column], vs[row]}, {us[column + 1], vs[row + 1]});
            part.uvMin = uv.uvMin;
            part.uvMax = uv.uvMax;
            AddQuad(out, part);
        }
    }
}

void Image::AddFilled(DrawListBuilder& out, const Quad& whole) {
    // Clamped again because fillAmount is a public field that can be written without
    // SetFillAmount.
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0.f) return;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // With an amount of 0.25, origin 1 covers the fractions 0.75 to 1 and origin 0 covers
            // 0 to 0.25. Part cuts the texture by the same fractions, so the picture is uncovered
            // rather than stretched.
            AddQuad(out, fillOrigin == 1 ? whole.Part({1.f - amount, 0.f}, {1.f, 1.f})
                                         : whole.Part({0.f, 0.f}, {amount, 1.f}));
            return;
        case FillMethod::Vertical:
            AddQuad(out, fillOrigin == 1 ? whole.Part({0.f, 1.f - amount}, {1.f, 1.f})
                                         : whole.Part({0.f, 0.f}, {1.f, amount}));
            return;
        case FillMethod::Radial90:
        case FillMethod::Radial180:
        case FillMethod::Radial360: {
            // A radial fill keeps the whole quad and only records the angle settings on its item.
            // A full amount needs no record, as the plain quad already shows everything.
            DrawItem* item = AddQuad(out, whole);
            if (!item || amount >= 1.f) return;
            item->radial.degrees = fillMethod == FillMethod::Radial90    ? 90
                                   : fillMethod == FillMethod::Radial180 ? 180
                                                                         : 360;
            item->radial.origin = static_cast<uint8_t>(std::clamp(fillOrigin, 0, 3));
            item->radial.clockwise = fillClockwise;
            item->radial.amount = amount;
            return;
        }
    }
}

}  // namespace host
