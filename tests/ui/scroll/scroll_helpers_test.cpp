/*
 * Checks two helpers around scroll views: a wrapper that moves its children into a scroll view
 * made from a template, and a fixer that lets a drag on an input field scroll the view while a tap
 * still edits the field. Both fixtures get their view from the same template function, so the
 * geometry is the same: 600 of 2000 units are visible. The tests then drag and tap through the
 * pointer fixture, and compare child order, content position and the field's state.
 */
#include <gtest/gtest.h>

#include "host/core/template.h"
#include "host/ui/widgets/input_field.h"
#include "host/ui/widgets/scroll_view.h"
#include "tests/host/ui/events/pointer_test_support.h"
#include "ui/scroll/scroll_input_field_fixer.h"
#include "ui/scroll/wrap_in_scroll_view.h"

namespace {

// A 400x600 vertical scroll view at the parent's bottom left, its 400x2000 content hanging
// from the viewport's top.
host::Template<host::ScrollView> ScrollViewTemplate() {
    // The function runs once per instance and returns the new object's root, so each use gets a
    // view of its own.
    return host::Template<host::ScrollView>([](host::Transform* parent) -> host::SceneObject& {
        host::SceneObject& root = host::CreateUiObject("ScrollView", parent);
        host::LayoutRect& rect = *host::RectOf(root);
        rect.SetPivot({0.f, 0.f});
        rect.SetPlacement({0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {400.f, 600.f});
        host::SceneObject& viewport = host::CreateUiObject("Viewport", &rect);
        host::RectOf(viewport)->SetPlacement({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
        viewport.Add<host::Image>();
        host::SceneObject& content = host::CreateUiObject("Content", &viewport.GetTransform());
        host::LayoutRect& contentRect = *host::RectOf(content);
        contentRect.SetPivot({0.f, 1.f});
        // Anchor and pivot are both at the top left, so a y of 0 shows the top and scrolling down
        // raises y, by at most 2000 - 600 = 1400.
        contentRect.SetPlacement({0.f, 1.f}, {0.f, 1.f}, {0.f, 0.f}, {400.f, 2000.f});
        auto& view = root.Add<host::ScrollView>();
        view.content = &contentRect;
        view.viewport = host::RectOf(viewport);
        view.horizontal = false;
        // Without inertia the content rests where the drag left it, which the field test relies on
        // to find the field again.
        view.inertia = false;
        return root;
    });
}

struct ScrollHelpersTest : ui_testing::PointerTest {
    WrapInScrollView& Wrapper(int children) {
        host::LayoutRect& wrapper = Box("Wrapper", *canvas, {0, 0}, {400, 600});
        for (int i = 0; i < children; ++i) {
            // Rows go down from the top: item 0 at 500, item 1 at 400, so the order also shows in
            // the heights.
            Box("Item" + std::to_string(i), wrapper, {0, 500.f - 100.f * i}, {400, 100});
        }
        WrapInScrollView* made = nullptr;
        // The template is set in the batch that adds the wrapper, because the wrapper needs it to
        // build its view.
        engine.Batch([&] {
            made = &wrapper.Owner().Add<WrapInScrollView>();
            made->scrollViewTemplate = ScrollViewTemplate();
        });
        return *made;
    }
};

TEST_F(ScrollHelpersTest, WrapperMovesItsChildrenInOrderIntoTheScrollViewsContent) {
    // With no children the wrapper still makes its scroll view, with empty content.
    for (int count : {0, 4}) {
        SCOPED_TRACE(count);
        WrapInScrollView& wrapper = Wrapper(count);
        host::Transform& own = wrapper.GetTransform();
        // The items have left the wrapper, so the scroll view is its one direct child.
        ASSERT_EQ(own.ChildCount(), 1u);
        ASSERT_NE(wrapper.ScrollView(), nullptr);
        EXPECT_EQ(&own.Child(0).Owner(), &wrapper.ScrollView()->Owner());
        host::Transform* content = own.Find("ScrollView/Viewport/Content");
        // The lines below use this pointer, so a failed lookup must end the test.
        ASSERT_NE(content, nullptr);
        ASSERT_EQ(content->ChildCount(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(content->Child(i).Owner().Name(), "Item" + std::to_string(i));
            // World position kept: the items stay where they were on screen.
            EXPECT_NEAR(content->Child(i).Position().y, 500.f - 100.f * i, 1e-3f);
        }
        engine.RemoveNow(wrapper.Owner());
    }
}

TEST_F(ScrollHelpersTest, WrapperPassesTheScrollPositionOn) {
    WrapInScrollView& wrapper = Wrapper(2);
    std::vector<glm::vec2> reported;
    wrapper.OnScroll.Add(this, [&](host::Object* sender, const ScrollEventArgs& args) {
        EXPECT_EQ(sender, &wrapper);
        reported.push_back(args.value);
    });
    Frame();
    // Settling in the first frame is not reported; only the drag is.
    ASSERT_TRUE(reported.empty());
    DragAlong({200, 100}, {200, 400});  // pull the content up: scrolled down
    ASSERT_FALSE(reported.empty());
    // The normalized position is 1 at the top and falls as the view scrolls down.
    EXPECT_LT(reported.back().y, 1.f);
    EXPECT_EQ(reported.back(), wrapper.ScrollView()->NormalizedPosition());
}

// An input field in a scroll view's content, with the fixer beside it.
struct InputFixerTest : ui_testing::PointerTest {
    host::ScrollView& view = *host::Instantiate(ScrollViewTemplate(), &canvas->GetTransform());
    host::InputField* field = nullptr;
    bool withFixer = true;

    host::InputField& Field(host::Transform& parent) {
        host::SceneObject& object = host::CreateUiObject("Field", &parent);
        host::LayoutRect& rect = *host::RectOf(object);
        rect.SetPivot({0.f, 1.f});
        // The field starts 100 below the content's top, which is at 600, so it covers y 400 to 500
        // and the drag starts at its middle, 450.
        rect.SetPlacement({0.f, 1.f}, {0.f, 1.f}, {0.f, -100.f}, {400.f, 100.f});
        object.Add<host::Image>();
        auto& input = object.Add<host::InputField>();
        object.Add<ScrollInputFieldFixer>();
        return input;
    }
    float ContentY() const { return view.Content()->AnchoredPosition().y; }
};

TEST_F(InputFixerTest, ADragOnTheFieldScrollsAndOnlyATapEditsIt) {
    host::InputField& input = Field(*view.Content());
    Frame();
    const glm::vec2 onField{200, 450};
    DragAlong(onField, onField + glm::vec2(0, 100));
    // Half of the 100 dragged is enough here; the exact distance is not what is tested.
    EXPECT_GT(ContentY(), 50.f);
    EXPECT_FALSE(input.IsEditing());
    // After a drag the fixer leaves the field disabled; the tap below is what enables it.
    EXPECT_FALSE(input.Enabled());

    const float scrolled = ContentY();
    // The content moved up by this amount and took the field with it, so the tap has to follow.
    const glm::vec2 fieldNow{200, 450 + scrolled};
    Tap(fieldNow);
    EXPECT_TRUE(input.Enabled());
    EXPECT_TRUE(input.IsEditing());
    // The tap edits without moving the content.
    EXPECT_EQ(ContentY(), scrolled);
}

TEST_F(InputFixerTest, WithoutAScrollViewAboveTheFixerIgnoresThePointer) {
    host::InputField& input = Field(canvas->GetTransform());
    Frame();
    // Clear of the scroll view, which ends at 400 across and 600 up. The pivot is still the top
    // left corner, so the field covers y 900 to 1000.
    host::RectOf(input.Owner())
        ->SetPlacement({0.f, 0.f}, {0.f, 0.f}, {600.f, 1000.f}, {400.f, 100.f});
    Frame();
    DragAlong({700, 950}, {700, 1150});
    // Unlike the field inside a view, this one stays enabled through the drag.
    EXPECT_TRUE(input.Enabled());
    EXPECT_FALSE(input.IsEditing());
    Tap({700, 950});
    EXPECT_TRUE(input.IsEditing());  // the field's own click
}

}  // namespace
