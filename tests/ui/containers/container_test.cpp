/*
 * Feeds string items to list and paged containers and reads the result from the holder's children.
 * The callbacks name each object after its item and note each one destroyed, and dividers are
 * called "-", so whole layouts compare as lists of names. A page change is spread over many frames
 * by a routine and two fades, so the paged tests run frames until both are over before they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/tween/tween_engine.h"
#include "host/ui/fade_group.h"
#include "host/ui/widgets/button.h"
#include "tests/host/ui/events/pointer_test_support.h"
#include "ui/containers/list_container_controller.h"
#include "ui/containers/paged_container_controller.h"

namespace {

using Names = std::vector<std::string>;

class NameList : public ListContainerController<std::string> {
    HOST_TYPE_INLINE(NameList, ListContainerController<std::string>, "NameList", host::NoFields)
};
class NamePages : public PagedContainerController<std::string> {
    HOST_TYPE_INLINE(NamePages, PagedContainerController<std::string>, "NamePages", host::NoFields)
};

Names Numbers(int n) {
    Names out;
    for (int i = 0; i < n; ++i) out.push_back(std::to_string(i));
    return out;
}

struct ContainerTest : ui_testing::PointerTest {
    host::LayoutRect& holder = Box("Items", *canvas, {0, 500}, {600, 1000});
    Names destroyed;

    // Callbacks and divider template are in place before SetItems, which builds the children with
    // them.
    template <class C>
    C& Container(Names items, bool dividers) {
        C* made = nullptr;
        engine.Batch([&] {
            made = &holder.Owner().Add<C>();
            // The object is made without a parent; the container puts it under the holder.
            made->OnCreateItem = [](const std::string& item) {
                return &host::CreateUiObject(item);
            };
            // Called while the child still exists, so its name can be read.
            made->OnDestroyItem = [this](host::SceneObject& child) {
                destroyed.push_back(child.Name());
            };
            if (dividers) {
                made->dividerTemplate = host::Template<host::Transform>(
                    [](host::Transform* parent) -> host::SceneObject& {
                        return host::CreateUiObject("-", parent);
                    });
            }
        });
        made->SetItems(std::move(items));
        return *made;
    }
    Names Children() const {
        Names out;
        const host::Transform& own = holder.GetTransform();
        for (size_t i = 0; i < own.ChildCount(); ++i) out.push_back(own.Child(i).Owner().Name());
        return out;
    }
};

TEST_F(ContainerTest, ListBuildsOneChildPerItemWithDividersBetween) {
    // A child the container did not make is cleared as well, and reported.
    Box("Placed beforehand", holder, {0, 0}, {10, 10});
    struct Case {
        Names items;
        Names children;
    };
    NameList& list = Container<NameList>({"a", "b", "c"}, true);
    EXPECT_EQ(destroyed, Names{"Placed beforehand"});
    // n items take n - 1 dividers, and none when empty. The first case repeats the items already
    // shown, and still everything is destroyed and built again.
    for (const Case& c :
         {Case{{"a", "b", "c"}, {"a", "-", "b", "-", "c"}}, Case{{"x"}, {"x"}}, Case{{}, {}}}) {
        destroyed.clear();
        // Taken before the call, since these are the children it must report.
        const Names before = Children();
        list.SetItems(c.items);
        EXPECT_EQ(Children(), c.children);
        // Every child removed is told, dividers included, last first.
        EXPECT_EQ(destroyed, Names(before.rbegin(), before.rend()));
    }
}

struct PagedTest : ContainerTest {
    host::Button& prev = Panel("Prev", *canvas, {0, 0}, {200, 100}).Owner().Add<host::Button>();
    host::Button& next = Panel("Next", *canvas, {400, 0}, {200, 100}).Owner().Add<host::Button>();
    host::FadeGroup& group = holder.Owner().Add<host::FadeGroup>();

    NamePages& Pages(int count, int pageSize) {
        engine.Batch([&] {
            auto& pages = holder.Owner().Add<NamePages>();
            pages.pageSize = pageSize;
            pages.prevButton = &prev;
            pages.nextButton = &next;
        });
        // The reference made inside the batch is local to its lambda, so the component is looked
        // up again.
        NamePages& pages = *holder.Owner().Get<NamePages>();
        pages.OnCreateItem = [](const std::string& item) { return &host::CreateUiObject(item); };
        pages.dividerTemplate =
            host::Template<host::Transform>([](host::Transform* parent) -> host::SceneObject& {
                return host::CreateUiObject("-", parent);
            });
        pages.OnDestroyItem = [this](host::SceneObject& child) {
            destroyed.push_back(child.Name());
        };
        pages.SetItems(Numbers(count));
        Settle();
        return pages;
    }
    // Items shown, dividers left out.
    std::string Page() const {
        std::string out;
        for (const std::string& name : Children()) {
            if (name != "-") out += (out.empty() ? "" : ",") + name;
        }
        return out;
    }
    void Settle() {
        // Waits for the routine as well as the alpha, since either may end first. At normal speed
        // a page change takes about 78 frames, well under the bound of 200.
        for (int i = 0; i < 200 && (group.Alpha() < 1.f || engine.RoutineCount() > 0); ++i) Frame();
    }
};

TEST_F(PagedTest, PagesThroughElevenItemsFiveAtATime) {
    NamePages& pages = Pages(11, 5);
    EXPECT_EQ(Page(), "0,1,2,3,4");
    EXPECT_EQ(Children().size(), 9u);  // with the four dividers
    EXPECT_FALSE(prev.Interactable());
    EXPECT_TRUE(next.Interactable());

    // x = 500 lies on Next, which spans 400 to 600; x = 100 further down lies on Prev.
    Tap({500, 50});
    Settle();
    EXPECT_EQ(pages.Start(), 5);
    EXPECT_EQ(Page(), "5,6,7,8,9");
    EXPECT_TRUE(prev.Interactable());
    EXPECT_TRUE(next.Interactable());

    Tap({500, 50});
    Settle();
    // Pages start at 0, 5 and 10, so the last one holds a single item and no divider.
    EXPECT_EQ(Children(), Names{"10"});
    EXPECT_TRUE(prev.Interactable());
    EXPECT_FALSE(next.Interactable());
    Tap({500, 50});  // not interactable: no page change, no fade
    EXPECT_EQ(group.Alpha(), 1.f);
    EXPECT_EQ(pages.Start(), 10);

    Tap({100, 50});
    Settle();
    EXPECT_EQ(Page(), "5,6,7,8,9");
}

TEST_F(PagedTest, APageChangeIsTwoFadesWithTheNewPageBuiltWhileTransparent) {
    for (float speed : {1.f, 2.5f}) {
        SCOPED_TRACE(speed);
        host::Tweens().SetGlobalTimeScale(speed);
        NamePages& pages = Pages(11, 5);
        // Drops what was reported while the first page was built, so the count at the end covers
        // the page change alone.
        destroyed.clear();
        Press({500, 50});
        // Only queued, so the click lands in the loop's first counted frame and not before it.
        In().QueuePointerUp(host::kPrimaryPointer, {500, 50});
        int frames = 0;
        float lastOldAlpha = -1.f;
        float firstNewAlpha = -1.f;
        // The body must run once before the test of the condition, as no routine exists until the
        // click is handled.
        do {
            Frame();
            ++frames;
            // Overwritten each frame, this ends as the old page's final alpha; the next line keeps
            // the new page's first, with -1 meaning not seen yet.
            if (Page() == "0,1,2,3,4") lastOldAlpha = group.Alpha();
            if (Page() == "5,6,7,8,9" && firstNewAlpha < 0.f) firstNewAlpha = group.Alpha();
        } while (engine.RoutineCount() > 0 && frames < 400);
        EXPECT_EQ(lastOldAlpha, 0.f);  // the old page stays until fully transparent
        EXPECT_EQ(firstNewAlpha, 0.f);
        // Two fades of 0.65 s of tween time, and a frame at each step of the routine.
        const float fades = 2 * 0.65f * 60.f / speed;
        // At speed 1 the fades take 78 frames, so 78 to 83 pass; at 2.5 they take 31.2, so 32 to
        // 36 pass.
        EXPECT_GE(frames, fades);
        EXPECT_LE(frames, fades + 5);
        // The old page's items and dividers were all told of.
        EXPECT_EQ(destroyed.size(), 9u);
        // Without this the next round's lookup could find the old container on the same holder.
        engine.RemoveNow(pages);
        host::Tweens().KillAll();
    }
}

TEST_F(PagedTest, NoPagingShowsEverythingFromStartAndNeitherButtonWorks) {
    // A page size of -1 turns paging off.
    Pages(3, -1);
    EXPECT_EQ(Page(), "0,1,2");
    EXPECT_FALSE(prev.Interactable());
    EXPECT_FALSE(next.Interactable());
}

}  // namespace
