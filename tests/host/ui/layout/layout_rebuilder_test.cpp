/*
 * Pins down the order and the number of layout steps a rebuild performs. Each recorder component
 * appends its step and its object's name to one log owned by the fixture, so the log shows the
 * order across the whole tree. The tests build a tree, run a frame to use up requests left from
 * building it, clear the log, and only then trigger the rebuild they want to observe.
 */
#include "host/ui/layout/layout_rebuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/ui/layout/layout_element.h"
#include "host/ui/ui_system.h"
#include "tests/host/ui/ui_test_support.h"

namespace {

using host::LayoutRect;

// A group that writes down the layout steps it gets, as "H-in A", in a log the test shares.
class StepRecorder : public host::Component,
                     public host::ILayoutElement,
                     public host::ILayoutGroup {
    HOST_TYPE(StepRecorder, host::Component)
  public:
    // Record uses this unchecked, so it must be set before the first layout pass; Recorded does so
    // as soon as it adds the component.
    std::vector<std::string>* log = nullptr;
    void OnLayoutInputHorizontal() override { Record("H-in"); }
    void OnLayoutInputVertical() override { Record("V-in"); }
    void OnSetLayoutHorizontal() override { Record("H-set"); }
    void OnSetLayoutVertical() override { Record("V-set"); }

  private:
    void Record(const char* step) { log->push_back(std::string(step) + " " + Owner().Name()); }
};
HOST_DEFINE_TYPE(StepRecorder, "LayoutRebuilderTest.StepRecorder", host::NoFields)

struct LayoutRebuilderTest : ui_testing::UiTest {
    std::vector<std::string> log;

    // Siblings are laid out in the order they are created here, which the expected logs rely on.
    LayoutRect& Recorded(const std::string& name, LayoutRect* parent) {
        LayoutRect& rect = Rect(name, parent);
        rect.Owner().Add<StepRecorder>().log = &log;
        return rect;
    }
};

TEST_F(LayoutRebuilderTest, InputsGoChildrenFirstAndSettingParentsFirstHorizontalBeforeVertical) {
    // Root { A { A1 }, B }
    LayoutRect& root = Recorded("Root", nullptr);
    LayoutRect& a = Recorded("A", &root);
    Recorded("A1", &a);
    Recorded("B", &root);
    engine.Frame(1.f / 60.f);
    log.clear();

    host::LayoutRebuilder::RebuildNow(root);
    // Four passes over four objects. The vertical inputs come after the horizontal sizes are set,
    // so a height may depend on the final width, as wrapped text needs.
    const std::vector<std::string> expected{
        "H-in A1",    "H-in A",  "H-in B",   "H-in Root",  //
        "H-set Root", "H-set A", "H-set A1", "H-set B",    //
        "V-in A1",    "V-in A",  "V-in B",   "V-in Root",  //
        "V-set Root", "V-set A", "V-set A1", "V-set B",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(LayoutRebuilderTest, RequestsAreServedOnceInTheFramesLayoutStage) {
    LayoutRect& root = Recorded("Root", nullptr);
    LayoutRect& a = Recorded("A", &root);
    LayoutRect& a1 = Recorded("A1", &a);
    engine.Frame(1.f / 60.f);
    log.clear();

    // Requests from deep inside and from the root itself all go to the root, once.
    host::LayoutRebuilder::MarkForRebuild(a1);
    host::LayoutRebuilder::MarkForRebuild(a);
    host::LayoutRebuilder::MarkForRebuild(root);
    EXPECT_TRUE(log.empty()) << "a request does no work at once";
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "H-in Root"), 1);
    // Three objects with four steps each. The count of Root alone would miss an extra pass that
    // started at A or A1.
    EXPECT_EQ(log.size(), 12u);

    log.clear();
    engine.Frame(1.f / 60.f);
    EXPECT_TRUE(log.empty()) << "nothing asked, nothing done";
}

TEST_F(LayoutRebuilderTest, AnInactiveOrRemovedRootIsSkipped) {
    LayoutRect& root = Recorded("Root", nullptr);
    LayoutRect& other = Recorded("Other", nullptr);
    engine.Frame(1.f / 60.f);
    log.clear();

    // Both requests are made while the roots are live; one is then deactivated and the other
    // destroyed, so the queue must cope with roots that change before the frame serves them.
    host::LayoutRebuilder::MarkForRebuild(root);
    host::LayoutRebuilder::MarkForRebuild(other);
    root.Owner().SetActive(false);
    engine.RemoveNow(other.Owner());
    engine.Frame(1.f / 60.f);
    EXPECT_TRUE(log.empty());
}

}  // namespace
