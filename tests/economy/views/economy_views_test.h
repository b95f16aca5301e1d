#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "host/core/engine.h"
#include "host/platform/input.h"
#include "host/ui/canvas.h"
#include "host/ui/events/canvas_raycaster.h"
#include "host/ui/events/event_system.h"
#include "host/ui/image.h"
#include "host/ui/label.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_object.h"
#include "tests/economy/economy_test.h"

namespace economy_testing {

// The economy fixture with a 1080x1920 screen, an event system and an overlay canvas, and
// pointer input a frame at a time. Make the UI inside Build's `more`.
class EconomyViewsTest : public EconomyTest {
  protected:
    EconomyViewsTest() { host::GetInput(*engine).SetScreenSize({1080.f, 1920.f}); }

    void MakeCanvas() {
        engine->CreateObject("EventSystem").Add<host::EventSystem>();
        host::SceneObject& object = host::CreateUiObject("Canvas");
        canvas = &object.Add<host::Canvas>();
        object.Add<host::CanvasRaycaster>();
    }
    // A rectangle on the canvas with its bottom left corner at `at`.
    host::SceneObject& Box(const std::string& name, glm::vec2 at, glm::vec2 size,
                           host::SceneObject* parent = nullptr) {
        host::SceneObject& object =
            host::CreateUiObject(name, &(parent ? *parent : canvas->Owner()).GetTransform());
        host::LayoutRect& rect = *host::RectOf(object);
        rect.SetPivot({0.f, 0.f});
        rect.SetPlacement({0.f, 0.f}, {0.f, 0.f}, at, size);
        return object;
    }
    host::Label& LabelIn(host::SceneObject& parent) {
        return Box("Label", {0, 0}, {100, 50}, &parent).Add<host::Label>();
    }

    host::Input& In() { return host::GetInput(*engine); }
    void Press(glm::vec2 p) {
        In().QueuePointerDown(host::kPrimaryPointer, p);
        Frames();
    }
    void Release(glm::vec2 p) {
        In().QueuePointerUp(host::kPrimaryPointer, p);
        Frames();
    }
    void Tap(glm::vec2 p) {
        Press(p);
        Release(p);
    }

    host::Canvas* canvas = nullptr;
};

}  // namespace economy_testing
