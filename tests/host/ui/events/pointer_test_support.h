/*
 * Gives pointer tests a small UI scene, components that log the callbacks they receive, and
 * helpers that play input into it. A helper queues an event and runs one frame, in which the event
 * system hands it to the object under the pointer. The log components there append a line to the
 * fixture's log, which the test takes and compares. Nothing is delivered until a frame runs, so
 * input queued directly must be followed by one.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/platform/input.h"
#include "host/ui/canvas.h"
#include "host/ui/events/canvas_raycaster.h"
#include "host/ui/events/event_system.h"
#include "host/ui/events/pointer_handlers.h"
#include "host/ui/events/pointer_record.h"
#include "host/ui/image.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_object.h"

namespace ui_testing {

// Records the pointer callbacks it gets as "Object.OnPointerDown", in a log the test shares.
class CallbackLog : public host::Component {
    HOST_TYPE_INLINE(CallbackLog, host::Component, "CallbackLog", host::NoFields)
  public:
    // Not owned, and may be null: the component then still keeps the latest pointer and click
    // count but writes no line.
    std::vector<std::string>* log = nullptr;
    // This and the click count are overwritten by each recorded callback, so they tell about the
    // latest one.
    host::PointerId lastPointer = -1;
    int lastClickCount = 0;

  protected:
    // Joins the object's name and the callback's, so a release on "Button" reads
    // "Button.OnPointerUp".
    void Record(const char* what, const host::PointerRecord& p) {
        lastPointer = p.pointerId;
        lastClickCount = p.clickCount;
        if (log) log->push_back(Owner().Name() + "." + what);
    }
};

// What a button would take.
class PointerLog : public CallbackLog,
                   public host::PointerEnterHandler,
                   public host::PointerExitHandler,
                   public host::PointerDownHandler,
                   public host::PointerUpHandler,
                   public host::PointerClickHandler {
    HOST_TYPE_INLINE(PointerLog, CallbackLog, "PointerLog", host::NoFields)
  public:
    // The names are plain strings that tests compare literally, so they must match the callbacks
    // they stand in.
    void OnPointerEnter(host::PointerRecord& p) override { Record("OnPointerEnter", p); }
    void OnPointerExit(host::PointerRecord& p) override { Record("OnPointerExit", p); }
    void OnPointerDown(host::PointerRecord& p) override { Record("OnPointerDown", p); }
    void OnPointerUp(host::PointerRecord& p) override { Record("OnPointerUp", p); }
    void OnPointerClick(host::PointerRecord& p) override { Record("OnPointerClick", p); }
};

// What a list would take.
class DragLog : public CallbackLog,
                public host::PotentialDragHandler,
                public host::BeginDragHandler,
                public host::DragHandler,
                public host::EndDragHandler,
                public host::ScrollHandler {
    HOST_TYPE_INLINE(DragLog, CallbackLog, "DragLog", host::NoFields)
  public:
    void OnPotentialDrag(host::PointerRecord& p) override { Record("OnPotentialDrag", p); }
    void OnBeginDrag(host::PointerRecord& p) override { Record("OnBeginDrag", p); }
    void OnDrag(host::PointerRecord& p) override { Record("OnDrag", p); }
    void OnEndDrag(host::PointerRecord& p) override { Record("OnEndDrag", p); }
    void OnScroll(host::PointerRecord& p) override { Record("OnScroll", p); }
};

// An engine with a 1080x1920 portrait screen, an event system and an overlay canvas with
// its raycaster; pointer input goes through the engine's input state, a frame at a time.
struct PointerTest : ::testing::Test {
    // Members are destroyed in reverse order, so this has to stay declared above the engine.
    std::vector<std::string> log;  // outlives the engine, whose teardown may still log
    host::Engine engine;
    // These two point at components on the engine's objects, so they dangle once a test removes
    // the object.
    host::EventSystem* events = nullptr;
    host::Canvas* canvas = nullptr;

    PointerTest() {
        // The screen gets its size before the canvas is created.
        host::GetInput(engine).SetScreenSize({1080.f, 1920.f});
        events = &engine.CreateObject("EventSystem").Add<host::EventSystem>();
        canvas = &MakeCanvas("Canvas");
    }

    host::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        host::SceneObject& object = host::CreateUiObject(name);
        auto& made = object.Add<host::Canvas>();
        made.SetSortingOrder(sortingOrder);
        // Gives the canvas its own raycaster, so that pointer rays can find its graphics.
        object.Add<host::CanvasRaycaster>();
        return made;
    }

    // A rectangle with its bottom left corner at `at` (in its parent's plane) and `size`.
    host::LayoutRect& Box(const std::string& name, host::Component& parent, glm::vec2 at,
                          glm::vec2 size) {
        host::SceneObject& object = host::CreateUiObject(name, &parent.GetTransform());
        host::LayoutRect& rect = *host::RectOf(object);
        // With the pivot and both anchors at the bottom left, `at` is the distance between the two
        // bottom left corners and `size` is the real size. A box at {10, 10} in a parent at {100,
        // 100} starts at 110 on both axes.
        rect.SetPivot({0.f, 0.f});
        rect.SetPlacement({0.f, 0.f}, {0.f, 0.f}, at, size);
        return rect;
    }
    // A box with an image, raycast target.
    host::Image& Panel(const std::string& name, host::Component& parent, glm::vec2 at,
                       glm::vec2 size) {
        return Box(name, parent, at, size).Owner().Add<host::Image>();
    }
    template <class L = PointerLog>
    L& Logged(host::Component& on) {
        // Can be called twice on one object with different log types, which then write to the same
        // log in the order their callbacks arrive.
        auto& logger = on.Owner().Add<L>();
        logger.log = &log;
        return logger;
    }

    host::Input& In() { return host::GetInput(engine); }
    // A fixed step keeps time predictable: 30 frames make half a second.
    void Frame() { engine.Frame(1.f / 60.f); }
    void Press(glm::vec2 p, host::PointerId id = host::kPrimaryPointer) {
        // Queued first, then run, so the callbacks have happened by the time this returns. Moving
        // and releasing work the same way.
        In().QueuePointerDown(id, p);
        Frame();
    }
    void MoveTo(glm::vec2 p, host::PointerId id = host::kPrimaryPointer) {
        In().QueuePointerMove(id, p);
        Frame();
    }
    void Release(glm::vec2 p, host::PointerId id = host::kPrimaryPointer) {
        In().QueuePointerUp(id, p);
        Frame();
    }
    // Press, move to `to` in `steps` frames, release there.
    void DragAlong(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            // Step i lies at i / steps of the way: with 4 steps at 25, 50, 75 and 100 percent. The
            // last move already reaches `to`, so the release adds no movement. The whole gesture
            // takes steps + 2 frames.
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Release(to);
    }
    // Takes exactly two frames, one for the press and one for the release, and tests that count
    // per-frame answers rely on that.
    void Tap(glm::vec2 p) {
        Press(p);
        Release(p);
    }
    // Returns the lines and leaves the same vector empty, so the loggers' pointers to it stay
    // valid.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
};

}  // namespace ui_testing
