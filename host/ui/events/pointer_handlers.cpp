/*
 * Finds which components of a scene object take a pointer callback, and calls them. Handles and
 * FindHandler only look, Execute calls the components of one object, and ExecuteUpwards joins the
 * two by climbing to the nearest object that handles the kind. Send does the same as Execute for a
 * kind given by name. Exceptions stop at Execute, so one failing handler does not end the
 * delivery.
 */
#include "host/ui/events/pointer_handlers.h"

#include <array>
#include <exception>
#include <string>

#include "host/core/log.h"
#include "host/core/scene_object.h"

namespace host::PointerEvents {

namespace {

// These are copies of the constants in the header, so compare kinds by name, not by address. They
// live as long as the program, which keeps pointers from Find valid.
constexpr std::array<PointerEventKind, 10> kAll = {
    Enter, Exit, Down, Up, Click, PotentialDrag, BeginDrag, Drag, EndDrag, Scroll,
};

void LogFailure(const Component& handler, const PointerEventKind& kind, const char* what) {
    Log::Error(handler.Type().name + "." + std::string(kind.name) + " failed" +
               (what ? std::string(": ") + what : std::string(".")));
}

}  // namespace

std::span<const PointerEventKind> All() {
    return kAll;
}

const PointerEventKind* Find(std::string_view name) {
    for (const PointerEventKind& kind : kAll) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

// Disabled components do not count, so an event climbs past an object whose only handler is
// disabled.
bool Handles(const SceneObject& object, const PointerEventKind& kind) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        if (c.ActiveAndEnabled() && kind.handles(c)) return true;
    }
    return false;
}

SceneObject* FindHandler(SceneObject* object, const PointerEventKind& kind) {
    for (; object; object = object->Parent()) {
        if (Handles(*object, kind)) return object;
    }
    return nullptr;
}

bool Execute(SceneObject& object, PointerRecord& pointer, const PointerEventKind& kind) {
    // A handler may remove components or the object itself at once: re-check both each time.
    const Ref<SceneObject> alive(&object);
    bool handled = false;
    for (size_t i = 0; alive && i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (!c.ActiveAndEnabled() || !kind.handles(c)) continue;
        // Set before the call, so a handler that throws still counts as having handled the event.
        handled = true;
        try {
            kind.call(c, pointer);
        } catch (const std::exception& e) {
            LogFailure(c, kind, e.what());
        } catch (...) {
            LogFailure(c, kind, nullptr);
        }
    }
    return handled;
}

Ref<SceneObject> ExecuteUpwards(SceneObject* object, PointerRecord& pointer,
                                const PointerEventKind& kind) {
    // Only this nearest handler is called; its ancestors do not get the event. The Ref reads null
    // if the handler removes its object.
    const Ref<SceneObject> handler(FindHandler(object, kind));
    if (handler) Execute(*handler, pointer, kind);
    return handler;
}

bool Send(SceneObject& object, std::string_view handlerName, PointerRecord& pointer) {
    const PointerEventKind* kind = Find(handlerName);
    if (!kind) {
        Log::Error("No pointer handler is named \"" + std::string(handlerName) + "\".");
        return false;
    }
    // Does not climb to parents, so false also means that this object has no enabled handler of
    // that kind.
    return Execute(object, pointer, *kind);
}

}  // namespace host::PointerEvents
