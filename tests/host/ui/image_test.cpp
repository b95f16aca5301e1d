#include "host/ui/image.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/core/resources.h"
#include "host/ui/sprite.h"
#include "host/ui/ui_system.h"
#include "tests/host/ui/ui_test_support.h"

using host::DrawItem;
using host::Image;
using ui_testing::Near;

namespace {

struct ImageTest : ui_testing::UiTest {
    host::Canvas& canvas = MakeCanvas("Canvas");
    host::LayoutRect& rect = Box("Image", &RectOf(canvas), {200.f, 100.f});
    Image& image = rect.Owner().Add<Image>();

    ImageTest() {
        // A 40 x 40 button frame in the right half of a texture, with 10-unit borders.
        auto sprite = std::make_unique<host::Sprite>();
        sprite->texture = "ui.png";
        sprite->size = {40.f, 40.f};
        sprite->uvMin = {0.5f, 0.f};
        sprite->uvMax = {1.f, 1.f};
        sprite->border = {10.f, 10.f, 10.f, 10.f};
        host::Resources::Add("ImageTest.Frame", std::move(sprite));
        image.SetSpriteName("ImageTest.Frame");
    }
    const std::vector<DrawItem>& Drawn() {
        engine.Frame();
        return canvas.Drawn().items;
    }
};

TEST_F(ImageTest, ASimpleImageShowsItsSpriteOverTheRectangle) {
    const auto& items = Drawn();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(host::UiSystem::Current().TextureName(items[0].texture), "ui.png");
    EXPECT_EQ(items[0].uvMin, glm::vec2(0.5f, 0.f));
    EXPECT_EQ(items[0].uvMax, glm::vec2(1.f, 1.f));
    EXPECT_TRUE(Near(items[0].min, {0, 0}));
    EXPECT_TRUE(Near(items[0].max, {200, 100}));
    EXPECT_EQ(image.PreferredWidth(), 40.f);
    EXPECT_EQ(image.PreferredHeight(), 40.f);

    // A bare texture name shows the whole texture and has no preferred size.
    image.SetSpriteName("plain.png");
    EXPECT_EQ(host::UiSystem::Current().TextureName(Drawn()[0].texture), "plain.png");
    EXPECT_EQ(Drawn()[0].uvMax, glm::vec2(1.f));
    EXPECT_EQ(image.PreferredWidth(), 0.f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteAroundThePivot) {
    image.preserveAspect = true;
    const auto& centred = Drawn();
    EXPECT_TRUE(Near(centred[0].min, {0, 0}));  // pivot at the bottom left
    EXPECT_TRUE(Near(centred[0].max, {100, 100}));
    rect.SetPivot({0.5f, 0.5f});
    const auto& items = Drawn();
    EXPECT_TRUE(Near(items[0].min, {-50, -50}));
    EXPECT_TRUE(Near(items[0].max, {50, 50}));
}

TEST_F(ImageTest, ASlicedImageKeepsItsBordersAndStretchesTheMiddle) {
    image.imageType = Image::ImageType::Sliced;
    const auto& items = Drawn();
    ASSERT_EQ(items.size(), 9u);
    // Bottom row, then middle, then top; left to right.
    EXPECT_TRUE(Near(items[0].min, {0, 0}));
    EXPECT_TRUE(Near(items[0].max, {10, 10}));
    EXPECT_TRUE(Near(items[4].min, {10, 10}));
    EXPECT_TRUE(Near(items[4].max, {190, 90}));
    EXPECT_TRUE(Near(items[8].min, {190, 90}));
    EXPECT_TRUE(Near(items[8].max, {200, 100}));
    // The corners take a quarter of the sprite's width each (v runs down from the top).
    EXPECT_TRUE(Near(items[0].uvMin, {0.5f, 0.75f}));
    EXPECT_TRUE(Near(items[0].uvMax, {0.625f, 1.f}));
    EXPECT_TRUE(Near(items[8].uvMin, {0.875f, 0.f}));

    // Borders larger than the rectangle shrink to fit it.
    rect.SetSize({10.f, 100.f});
    const auto& narrow = Drawn();
    ASSERT_EQ(narrow.size(), 6u);  // no middle column left
    EXPECT_TRUE(Near(narrow[0].max, {5, 10}));
}

TEST_F(ImageTest, AFilledImageCutsToItsFillAmount) {
    image.imageType = Image::ImageType::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        glm::vec2 min, max, uvMin, uvMax;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, {0, 0}, {50, 100}, {0.5f, 0.f}, {0.625f, 1.f}},
        {Image::FillMethod::Horizontal, 1, {150, 0}, {200, 100}, {0.875f, 0.f}, {1.f, 1.f}},
        {Image::FillMethod::Vertical, 0, {0, 0}, {200, 25}, {0.5f, 0.75f}, {1.f, 1.f}},
        {Image::FillMethod::Vertical, 1, {0, 75}, {200, 100}, {0.5f, 0.f}, {1.f, 0.25f}},
    };
    image.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        const auto& items = Drawn();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_TRUE(Near(items[0].min, c.min));
        EXPECT_TRUE(Near(items[0].max, c.max));
        EXPECT_TRUE(Near(items[0].uvMin, c.uvMin));
        EXPECT_TRUE(Near(items[0].uvMax, c.uvMax));
    }
    // A radial fill keeps the quad and tells the renderer where to cut it.
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = 2;
    image.fillClockwise = false;
    const DrawItem radial = Drawn()[0];
    EXPECT_EQ(radial.radial.degrees, 360);
    EXPECT_EQ(radial.radial.origin, 2);
    EXPECT_FALSE(radial.radial.clockwise);
    EXPECT_EQ(radial.radial.amount, 0.25f);
    image.SetFillAmount(-1.f);
    EXPECT_EQ(image.FillAmount(), 0.f);
    EXPECT_TRUE(Drawn().empty());
    image.SetFillAmount(1.f);
    EXPECT_EQ(Drawn()[0].radial.degrees, 0);  // full: nothing to cut
}

}  // namespace
