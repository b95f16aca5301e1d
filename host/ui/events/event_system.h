#pragma once

#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/platform/input.h"
#include "host/ui/events/pointer_record.h"
#include "host/ui/events/ui_hit.h"

namespace host {

struct PointerEventKind;

// The UI's input: every frame it raycasts each pointer of the input state against the UI
// (through the enabled raycasters, one per canvas) and delivers the pointer callbacks of
// pointer_handlers.h: enter and exit, down, up, click, potential drag, begin drag (past
// dragThreshold pixels), drag, end drag, and the wheel's scroll to the primary pointer's
// target. Several touches are several pointers, each with its own record.
//
// When: in the event system's per-frame step, which runs before every other per-frame step
// (execution order kExecutionOrder), after the fixed steps. So
//  - the raycasts see the UI as the player saw it when they pressed: the layout of the last
//    drawn frame, before any per-frame step of this frame moves anything;
//  - every callback of a press or a release runs in the frame whose input state reports it,
//    before the game's per-frame steps read PointerPressedThisFrame() and the like, so both
//    see one frame's input, and what a click changed is already there for them;
//  - IsPointerOverUi() answers from the same raycast the UI was given this frame, whatever a
//    callback has shown or hidden since; raycasting again (RaycastAll) sees the UI as it is.
// Drags, scroll motion and tint fades that follow from the callbacks are laid out and drawn
// in the same frame.
//
// One event system is current (the one enabled last); only it delivers. Interactable
// widgets check their fade groups themselves (see Control).
class EventSystem : public Component {
    HOST_TYPE(EventSystem, Component)
  public:
    static constexpr int kExecutionOrder = -1000;

    // The event system enabled last and still enabled; nullptr when there is none (look one
    // up with Engine::FindFirst<EventSystem>()).
    static EventSystem* Current();

    // Every UI element under the record's position, front first; `hits` is cleared first.
    void RaycastAll(const PointerRecord& pointer, std::vector<UiHit>& hits) const;
    // Whether the pointer was over a UI element when this frame's events were delivered.
    bool IsPointerOverUi(PointerId id = kPrimaryPointer) const;
    // The record of a pointer that is down (or the primary one, always); nullptr otherwise.
    const PointerRecord* FindPointer(PointerId id) const;

    // The object that keyboard input goes to (an input field being edited), or nullptr.
    // Changing it calls OnDeselect on the old one's select handlers, then OnSelect on the new
    // one's. A press outside the selected object clears it.
    SceneObject* Selected() const { return selected_.Get(); }
    void SetSelected(SceneObject* object);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Authored.
    float dragThreshold = 10.f;       // pixels a press moves before it becomes a drag
    float multiClickInterval = 0.3f;  // unscaled seconds between presses that count as one
                                      // click series

  private:
    struct Slot {
        std::unique_ptr<PointerRecord> record;
        bool inUse = false;
        bool seen = false;
    };

    PointerRecord& RecordFor(PointerId id);
    Slot* FindSlot(PointerId id);
    const Slot* FindSlot(PointerId id) const;
    void Release(Slot& slot);

    void Process(const Pointer& pointer, PointerRecord& record, glm::vec2 scroll);
    void Hover(PointerRecord& record, SceneObject* target);
    void Press(PointerRecord& record);
    void Drag(PointerRecord& record);
    void Release(PointerRecord& record);
    void LoseTouch(PointerRecord& record);
    bool Send(const Ref<SceneObject>& target, PointerRecord& record, const PointerEventKind& kind);

    std::vector<Slot> slots_;
    mutable std::vector<UiHit> hits_;
    Ref<SceneObject> selected_;
};

}  // namespace host
