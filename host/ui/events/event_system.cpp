/*
 * Turns each frame's pointer input into UI callbacks and keeps the keyboard selection. OnUpdate
 * gives each pointer a reusable record and passes it to Process, which raycasts once, then hovers,
 * presses, drags and releases in that order, all working on the same front-most hit. The callbacks
 * leave through Send or PointerEvents, and the record carries press and drag state from one frame
 * to the next. Handlers may remove objects or change the selection while they run, so targets are
 * held as Ref and tested again after calls. Slots are reused once a pointer ends, and a pointer
 * that vanishes is closed through LoseTouch so that its handlers still get their up, end drag and
 * exit.
 */
#include "host/ui/events/event_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/scene_object.h"
#include "host/core/time.h"
#include "host/ui/events/pointer_handlers.h"
#include "host/ui/events/raycaster.h"

namespace host {

// Only the two authored settings are registered as fields; the slots, the hit buffer and the
// selection are run-time state.
HOST_DEFINE_TYPE(EventSystem, "EventSystem", [](auto& t) {
    t.Order(EventSystem::kExecutionOrder);
    t.Field("dragThreshold", &EventSystem::dragThreshold);
    t.Field("multiClickInterval", &EventSystem::multiClickInterval);
})

namespace {

// The primary pointer and nine touches; more only cost one reallocation.
constexpr size_t kPointerSlots = 10;

// In the order of enabling, so the last entry is the current system; when that one is disabled,
// the one enabled before it takes over again.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> enabled;
    return enabled;
}

// The root counts as inside itself. A null object is inside nothing, so a press on empty space
// also counts as outside the selection.
bool IsInside(const SceneObject* object, const SceneObject& root) {
    for (; object; object = object->Parent()) {
        if (object == &root) return true;
    }
    return false;
}

// The Ref notices when a handler removes the object, and the count is read again on each pass
// because a handler may remove components.
void NotifySelection(SceneObject& object, bool selected) {
    const Ref<SceneObject> alive(&object);
    for (size_t i = 0; alive && i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        auto* handler = dynamic_cast<SelectHandler*>(&c);
        if (!handler || !c.ActiveAndEnabled()) continue;
        try {
            selected ? handler->OnSelect() : handler->OnDeselect();
        } catch (const std::exception& e) {
            Log::Error(c.Type().name + (selected ? ".OnSelect" : ".OnDeselect") +
                       " failed: " + e.what());
        }
    }
}

}  // namespace

EventSystem* EventSystem::Current() {
    const auto& enabled = EnabledSystems();
    return enabled.empty() ? nullptr : enabled.back();
}

void EventSystem::OnCreate() {
    Component::OnCreate();
    slots_.reserve(kPointerSlots);
}

void EventSystem::OnEnable() {
    Component::OnEnable();
    EnabledSystems().push_back(this);
}

void EventSystem::OnDisable() {
    Component::OnDisable();
    // Out of the list before any callback runs, so a handler that asks for Current() no longer
    // gets this system.
    std::erase(EnabledSystems(), this);
    // Pointers held over the UI end as if lifted, so nothing stays pressed or dragged.
    for (Slot& slot : slots_) {
        if (slot.inUse) LoseTouch(*slot.record);
        Release(slot);
    }
    SetSelected(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Raycasts

void EventSystem::RaycastAll(const PointerRecord& pointer, std::vector<UiHit>& hits) const {
    hits.clear();
    for (const Raycaster* raycaster : Raycaster::Enabled()) {
        raycaster->Raycast(pointer.position, hits);
    }
    // The sort is not stable: hits equal in sorting order, canvas rank and drawing order come out
    // in no fixed order.
    std::sort(hits.begin(), hits.end(),
              [](const UiHit& a, const UiHit& b) { return a.InFrontOf(b); });
}

bool EventSystem::IsPointerOverUi(PointerId id) const {
    const Slot* slot = FindSlot(id);
    return slot && slot->inUse && slot->record->currentHit;
}

const PointerRecord* EventSystem::FindPointer(PointerId id) const {
    const Slot* slot = FindSlot(id);
    return slot && slot->inUse ? slot->record.get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Selection

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* old = selected_.Get();
    if (old == object) return;
    // Set first: a deselect handler that asks sees the new selection.
    selected_ = object;
    if (old) NotifySelection(*old, false);
    // A deselect handler may have selected something else in a nested call, which has already sent
    // its own notification; telling this object too would leave two objects believing they are
    // selected.
    if (object && selected_ == object) NotifySelection(*object, true);
}

// ---------------------------------------------------------------------------------------------
// Pointer records

EventSystem::Slot* EventSystem::FindSlot(PointerId id) {
    return const_cast<Slot*>(std::as_const(*this).FindSlot(id));
}

// Only slots in use match, because a released slot keeps its old record, and with it the old
// pointer id, until RecordFor resets it.
const EventSystem::Slot* EventSystem::FindSlot(PointerId id) const {
    for (const Slot& slot : slots_) {
        if (slot.inUse && slot.record->pointerId == id) return &slot;
    }
    return nullptr;
}

PointerRecord& EventSystem::RecordFor(PointerId id) {
    Slot* slot = FindSlot(id);
    if (!slot) {
        auto free =
            std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.inUse; });
        if (free == slots_.end()) {
            // The record lives on the heap, so a growing slots_ moves the slot but not the record,
            // and references to it stay valid.
            slots_.push_back({std::make_unique<PointerRecord>(this)});
            free = slots_.end() - 1;
        }
        slot = &*free;
        slot->record->Reset();
        slot->record->pointerId = id;
        slot->inUse = true;
    }
    // Marks the pointer as reported this frame; OnUpdate treats a slot left unmarked as a lost
    // pointer.
    slot->seen = true;
    return *slot->record;
}

// Only frees the slot. Callbacks that are still due must be sent before this, through LoseTouch or
// Release on the record.
void EventSystem::Release(Slot& slot) {
    slot.inUse = slot.seen = false;
}

// ---------------------------------------------------------------------------------------------
// Delivery

void EventSystem::OnUpdate() {
    Component::OnUpdate();
    if (Current() != this) return;
    const Input& input = GetInput();
    // Cleared for all slots first, then set again by RecordFor, so what stays false belongs to a
    // pointer that the input no longer lists.
    for (Slot& slot : slots_) slot.seen = false;
    for (const Pointer& pointer : input.Pointers()) {
        const glm::vec2 scroll =
            pointer.id == kPrimaryPointer ? input.ScrollThisFrame() : glm::vec2(0.f);
        Process(pointer, RecordFor(pointer.id), scroll);
    }
    for (Slot& slot : slots_) {
        if (!slot.inUse) continue;
        const Pointer* pointer = input.FindPointer(slot.record->pointerId);
        // A touch that ended this frame, or vanished without a release.
        if (!slot.seen || (pointer && pointer->id != kPrimaryPointer && !pointer->held)) {
            // A touch that ended normally was already released and unhovered in Process; only a
            // vanished one still owes its callbacks. The primary pointer keeps its slot while it
            // is not held, since it goes on hovering.
            if (!slot.seen) LoseTouch(*slot.record);
            Release(slot);
        }
    }
}

void EventSystem::Process(const Pointer& pointer, PointerRecord& record, glm::vec2 scroll) {
    record.position = pointer.position;
    record.delta = pointer.delta;
    record.scrollDelta = scroll;
    // Cleared once per frame, not per event, so a mark set during the press is still there for a
    // drag or release in the same frame.
    record.used = false;
    RaycastAll(record, hits_);
    record.currentHit = hits_.empty() ? UiHit{} : hits_.front();

    // The primary pointer hovers; a touch is over things only while it is down.
    const bool touch = pointer.id != kPrimaryPointer;
    // Hover comes first so that an object is entered before it is pressed, and Drag runs before
    // Release so that the last movement arrives before the end drag.
    Hover(record, record.currentHit.Object());
    if (pointer.pressedThisFrame) Press(record);
    Drag(record);
    if (pointer.releasedThisFrame) {
        Release(record);
        if (touch) Hover(record, nullptr);
    }
    if (scroll.x != 0.f || scroll.y != 0.f) {
        PointerEvents::ExecuteUpwards(record.currentHit.Object(), record, PointerEvents::Scroll);
    }
}

// An empty or removed target gives false, so callers can pass a Ref without testing it.
bool EventSystem::Send(const Ref<SceneObject>& target, PointerRecord& record,
                       const PointerEventKind& kind) {
    SceneObject* object = target.Get();
    return object && PointerEvents::Execute(*object, record, kind);
}

// Moves the pointer from the old chain of objects to the new one, calling only what changed. With
// hovered holding label, button, panel and a new target icon whose parent is panel, the common
// object is panel: label and button get exit, icon gets enter, and panel hears nothing. A null
// target has no common object, so the chain is left from the front.
void EventSystem::Hover(PointerRecord& record, SceneObject* target) {
    // A null target goes on even when entered is null: the entered object may have been removed
    // while its parents are still hovered and need their exit.
    if (target && record.entered == target) return;
    auto& hovered = record.hovered;
    std::erase_if(hovered, [](const Ref<SceneObject>& h) { return !h; });  // removed meanwhile
    // Leave everything below the nearest object that holds both the old and the new target.
    const auto isHovered = [&](const SceneObject* o) {
        return std::any_of(hovered.begin(), hovered.end(),
                           [o](const Ref<SceneObject>& h) { return h.Get() == o; });
    };
    SceneObject* common = target;
    while (common && !isHovered(common)) common = common->Parent();
    while (!hovered.empty() && hovered.front().Get() != common) {
        // Copied and erased before the call, so the handler sees a list without the object it is
        // leaving.
        const Ref<SceneObject> left = hovered.front();
        hovered.erase(hovered.begin());
        Send(left, record, PointerEvents::Exit);
    }
    record.entered = target;
    // Enter from the target up to there, the target first.
    size_t at = 0;
    // The whole chain is inserted before the first enter is sent, so each handler sees the
    // complete list.
    for (SceneObject* o = target; o && o != common; o = o->Parent()) {
        hovered.insert(hovered.begin() + static_cast<std::ptrdiff_t>(at++), Ref<SceneObject>(o));
    }
    // A handler can shrink the list, for example by disabling this event system, hence the size
    // test and the copied Ref.
    for (size_t i = 0; i < at && i < hovered.size(); ++i) {
        const Ref<SceneObject> entered = hovered[i];
        Send(entered, record, PointerEvents::Enter);
    }
}

void EventSystem::Press(PointerRecord& record) {
    const Ref<SceneObject> over = record.currentHit.object;
    const double now = Time::UnscaledNow();
    record.eligibleForClick = true;
    record.dragging = false;
    record.useDragThreshold = true;
    // With no movement, the Drag call that follows in the same frame returns at once, so a drag
    // cannot start in the frame of the press.
    record.delta = glm::vec2(0.f);
    record.pressPosition = record.position;
    record.pressHit = record.currentHit;
    record.pressTime = now;

    // Done before the down callback, so a down handler can select its own object without having
    // that cleared again.
    if (SceneObject* selected = Selected(); selected && !IsInside(over.Get(), *selected)) {
        SetSelected(nullptr);
    }

    Ref<SceneObject> handler =
        PointerEvents::ExecuteUpwards(over.Get(), record, PointerEvents::Down);
    // Without a down handler the click handler takes the press, so that it can be clicked.
    if (!handler) handler = PointerEvents::FindHandler(over.Get(), PointerEvents::Click);
    // Measured from the previous press, not the first of the series: with 0.3 seconds, presses on
    // one object at 1.0, 1.2 and 1.6 count 1, 2 and 1.
    const bool series =
        handler && handler == record.lastPressed && now - record.clickTime < multiClickInterval;
    record.clickCount = series ? record.clickCount + 1 : 1;
    record.clickTime = now;
    record.lastPressed = handler;
    record.pressed = handler;
    record.rawPressed = over;

    record.dragged = PointerEvents::FindHandler(over.Get(), PointerEvents::Drag);
    Send(record.dragged, record, PointerEvents::PotentialDrag);
}

// Sends nothing while the pointer rests. The frame that passes the threshold sends both begin drag
// and the first drag.
void EventSystem::Drag(PointerRecord& record) {
    if (!record.dragged || !record.IsMoving()) return;
    if (!record.dragging) {
        const glm::vec2 moved = record.position - record.pressPosition;
        // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag, while (6, 7) gives 85 and waits.
        const bool pastThreshold =
            moved.x * moved.x + moved.y * moved.y >= dragThreshold * dragThreshold;
        if (record.useDragThreshold && !pastThreshold) return;
        // A drag is no click; a pressed object other than the dragged one is let go.
        record.eligibleForClick = false;
        if (record.pressed && !(record.pressed == record.dragged)) {
            const Ref<SceneObject> pressed = record.pressed;
            record.pressed = record.rawPressed = nullptr;
            Send(pressed, record, PointerEvents::Up);
        }
        record.dragging = true;
        Send(record.dragged, record, PointerEvents::BeginDrag);
    }
    Send(record.dragged, record, PointerEvents::Drag);
}

void EventSystem::Release(PointerRecord& record) {
    SceneObject* over = record.currentHit.Object();
    const Ref<SceneObject> pressed = record.pressed;
    // Empty unless a drag really began, so an end drag is sent only after a begin drag.
    const Ref<SceneObject> dragged = record.dragging ? record.dragged : nullptr;
    Send(pressed, record, PointerEvents::Up);
    // The release point is resolved to its click handler, so pressing a button's label and
    // releasing on its icon still clicks the button.
    const bool click = pressed && record.eligibleForClick &&
                       pressed == PointerEvents::FindHandler(over, PointerEvents::Click);
    if (click) Send(pressed, record, PointerEvents::Click);
    Send(dragged, record, PointerEvents::EndDrag);
    // Cleared last, so the up, click and end drag handlers can still read the press and drag state
    // from the record.
    record.eligibleForClick = record.dragging = false;
    record.pressed = record.rawPressed = record.dragged = nullptr;
}

// Clearing the click flag first lets Release send the up and end drag without a click.
void EventSystem::LoseTouch(PointerRecord& record) {
    record.eligibleForClick = false;
    Release(record);
    Hover(record, nullptr);
}

}  // namespace host
