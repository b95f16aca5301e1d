#include "ui/layouts/auto_sizer.h"

#include <gtest/gtest.h>

#include "host/ui/layout/content_size_fitter.h"
#include "tests/host/ui/ui_test_support.h"

namespace {

// Three fitters nested A > B > C under the sizer's object.
struct AutoSizerTest : ui_testing::UiTest {
    host::LayoutRect& top = Rect("Top");
    host::LayoutRect& a = Rect("A", &top);
    host::LayoutRect& b = Rect("B", &a);
    host::LayoutRect& c = Rect("C", &b);
    std::vector<host::ContentSizeFitter*> fitters{&a.Owner().Add<host::ContentSizeFitter>(),
                                                  &b.Owner().Add<host::ContentSizeFitter>(),
                                                  &c.Owner().Add<host::ContentSizeFitter>()};
    // Which fitters are on, as "ABC" with '-' for an off one.
    std::string On() const {
        std::string out;
        for (size_t i = 0; i < fitters.size(); ++i) out += fitters[i]->Enabled() ? "ABC"[i] : '-';
        return out;
    }
};

TEST_F(AutoSizerTest, EnablesTheFittersAgainInnermostFirstOnePerFrame) {
    fitters[1]->SetEnabled(false);  // off before: on again at the end
    auto& sizer = top.Owner().Add<AutoSizer>();
    EXPECT_TRUE(sizer.Resizing());
    std::vector<std::string> frames{On()};
    for (int i = 0; i < 4; ++i) {
        engine.Frame();
        frames.push_back(On());
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"---", "--C", "-BC", "ABC", "ABC"}));
    EXPECT_FALSE(sizer.Resizing());
}

TEST_F(AutoSizerTest, AResizeUnderWayStartsOverAndTriggersFindTheirSizer) {
    auto& sizer = top.Owner().Add<AutoSizer>();
    engine.Frame();
    EXPECT_EQ(On(), "--C");
    AutoSizer::TriggerResize(*fitters[2]);  // the sizer above C
    sizer.Resize();                         // twice: still one run
    EXPECT_EQ(engine.RoutineCount(), 1u);
    EXPECT_EQ(On(), "---");
    for (int i = 0; i < 3; ++i) engine.Frame();
    EXPECT_EQ(On(), "ABC");

    // Every sizer at once; a component with no sizer above asks none.
    AutoSizer::TriggerResize();
    EXPECT_EQ(On(), "---");
    for (int i = 0; i < 3; ++i) engine.Frame();
    host::LayoutRect& elsewhere = Rect("Elsewhere");
    AutoSizer::TriggerResize(elsewhere);
    EXPECT_EQ(engine.RoutineCount(), 0u);
    EXPECT_EQ(On(), "ABC");
}

TEST_F(AutoSizerTest, ASizerWithoutFittersEndsAtOnce) {
    auto& sizer = Rect("Empty").Owner().Add<AutoSizer>();
    EXPECT_FALSE(sizer.Resizing());
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

}  // namespace
