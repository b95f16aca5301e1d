#pragma once

#include <span>
#include <string_view>

#include "host/core/component.h"
#include "host/core/ref.h"

namespace host {

class PointerRecord;
class SceneObject;

// The pointer callbacks a component can take, one interface each. The event system delivers
// each to the nearest object, from the one under the pointer upwards, that has an enabled
// component implementing it (enter and exit go to every object the pointer enters or leaves).
class PointerEnterHandler {
  public:
    virtual void OnPointerEnter(PointerRecord& pointer) = 0;

  protected:
    ~PointerEnterHandler() = default;
};
class PointerExitHandler {
  public:
    virtual void OnPointerExit(PointerRecord& pointer) = 0;

  protected:
    ~PointerExitHandler() = default;
};
class PointerDownHandler {
  public:
    virtual void OnPointerDown(PointerRecord& pointer) = 0;

  protected:
    ~PointerDownHandler() = default;
};
class PointerUpHandler {
  public:
    // Goes to the handler that took the press, wherever the pointer is released.
    virtual void OnPointerUp(PointerRecord& pointer) = 0;

  protected:
    ~PointerUpHandler() = default;
};
class PointerClickHandler {
  public:
    // A press and a release on the same object with no drag between them.
    virtual void OnPointerClick(PointerRecord& pointer) = 0;

  protected:
    ~PointerClickHandler() = default;
};
class PotentialDragHandler {
  public:
    // At the press, when this handler would receive a drag; may clear useDragThreshold.
    virtual void OnPotentialDrag(PointerRecord& pointer) = 0;

  protected:
    ~PotentialDragHandler() = default;
};
class BeginDragHandler {
  public:
    // The pressed pointer moved past the drag threshold.
    virtual void OnBeginDrag(PointerRecord& pointer) = 0;

  protected:
    ~BeginDragHandler() = default;
};
class DragHandler {
  public:
    virtual void OnDrag(PointerRecord& pointer) = 0;

  protected:
    ~DragHandler() = default;
};
class EndDragHandler {
  public:
    virtual void OnEndDrag(PointerRecord& pointer) = 0;

  protected:
    ~EndDragHandler() = default;
};
class ScrollHandler {
  public:
    // The mouse wheel turned over it.
    virtual void OnScroll(PointerRecord& pointer) = 0;

  protected:
    ~ScrollHandler() = default;
};
// The object that keyboard input goes to (an input field being edited) is the selected one.
class SelectHandler {
  public:
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;

  protected:
    ~SelectHandler() = default;
};

// One kind of pointer callback, by the name its handler method has ("OnBeginDrag").
struct PointerEventKind {
    std::string_view name;
    bool (*handles)(const Component&);
    void (*call)(Component&, PointerRecord&);
};

// The kinds, and the delivery of one kind to a scene object's components.
namespace PointerEvents {

template <class Handler, void (Handler::*Method)(PointerRecord&)>
constexpr PointerEventKind Kind(std::string_view name) {
    return {name, [](const Component& c) { return dynamic_cast<const Handler*>(&c) != nullptr; },
            [](Component& c, PointerRecord& p) { (dynamic_cast<Handler&>(c).*Method)(p); }};
}

inline constexpr PointerEventKind Enter =
    Kind<PointerEnterHandler, &PointerEnterHandler::OnPointerEnter>("OnPointerEnter");
inline constexpr PointerEventKind Exit =
    Kind<PointerExitHandler, &PointerExitHandler::OnPointerExit>("OnPointerExit");
inline constexpr PointerEventKind Down =
    Kind<PointerDownHandler, &PointerDownHandler::OnPointerDown>("OnPointerDown");
inline constexpr PointerEventKind Up =
    Kind<PointerUpHandler, &PointerUpHandler::OnPointerUp>("OnPointerUp");
inline constexpr PointerEventKind Click =
    Kind<PointerClickHandler, &PointerClickHandler::OnPointerClick>("OnPointerClick");
inline constexpr PointerEventKind PotentialDrag =
    Kind<PotentialDragHandler, &PotentialDragHandler::OnPotentialDrag>("OnPotentialDrag");
inline constexpr PointerEventKind BeginDrag =
    Kind<BeginDragHandler, &BeginDragHandler::OnBeginDrag>("OnBeginDrag");
inline constexpr PointerEventKind Drag = Kind<DragHandler, &DragHandler::OnDrag>("OnDrag");
inline constexpr PointerEventKind EndDrag =
    Kind<EndDragHandler, &EndDragHandler::OnEndDrag>("OnEndDrag");
inline constexpr PointerEventKind Scroll =
    Kind<ScrollHandler, &ScrollHandler::OnScroll>("OnScroll");

// Every kind above, for look-ups by name.
std::span<const PointerEventKind> All();
// nullptr for a name no kind has.
const PointerEventKind* Find(std::string_view name);

// Whether the object has an enabled component implementing the kind.
bool Handles(const SceneObject& object, const PointerEventKind& kind);
// The object itself or its nearest ancestor that handles the kind; nullptr when none does.
SceneObject* FindHandler(SceneObject* object, const PointerEventKind& kind);
// Calls every enabled component of the object that implements the kind, in component order.
// A handler that throws is logged and the others still run. False when none handles it.
bool Execute(SceneObject& object, PointerRecord& pointer, const PointerEventKind& kind);
// Execute on FindHandler(object, kind); returns the object that handled it (null when none
// did, or when the handler removed it).
Ref<SceneObject> ExecuteUpwards(SceneObject* object, PointerRecord& pointer,
                                const PointerEventKind& kind);
// Delivers a message by handler name ("OnDrag") to the object's components, with the pointer
// as its argument: what a handler uses to pass an event on to another object. An unknown
// name is logged as an error.
bool Send(SceneObject& object, std::string_view handlerName, PointerRecord& pointer);

}  // namespace PointerEvents

}  // namespace host
