/*
 * Delivers a clip's event to the components of a scene object by looking up the method name in
 * each type's registered methods, and converts events to and from JSON. Fire walks the components
 * by index and passes each active one to Call, logging what a method throws. NextIndex then works
 * out where to go on, since the called method may have changed the component list.
 */
#include "host/anim/animation_event.h"

#include <exception>

#include "host/core/log.h"
#include "host/core/scene_object.h"

namespace host {
namespace {

// A method that takes the event's argument type is preferred over one without arguments. False
// means the component has neither.
bool Call(const AnimationEvent& event, Component& target) {
    const TypeInfo& type = target.Type();
    switch (event.argument) {
        case EventArgument::Int:
            if (const auto* call = MethodTable<int>::Find(type, event.method)) {
                (*call)(target, event.intValue);
                return true;
            }
            break;
        case EventArgument::Float:
            if (const auto* call = MethodTable<float>::Find(type, event.method)) {
                (*call)(target, event.floatValue);
                return true;
            }
            break;
        case EventArgument::String:
            if (const auto* call = MethodTable<std::string>::Find(type, event.method)) {
                (*call)(target, event.stringValue);
                return true;
            }
            break;
        case EventArgument::None:
            break;
    }
    // Reached by events without an argument and by those whose typed lookup found nothing.
    if (const auto* call = MethodTable<>::Find(type, event.method)) {
        (*call)(target);
        return true;
    }
    return false;
}

// A null `what` stands for a thrown object that is not a std::exception and so has no message.
void LogFailure(const Component& target, const std::string& method, const char* what) {
    Log::Error(target.Type().name + "." + method + " failed in an animation event" +
               (what ? std::string(": ") + what : std::string(".")));
}

// The method may have added or removed components of the object: go on after the one called,
// or at its place when it is gone.
size_t NextIndex(const SceneObject& object, const Ref<Component>& called, size_t index) {
    // Once the called component is gone, the next one has moved into its place. With A, B, C and B
    // removed at index 1, C is now at 1.
    if (!called) return index;
    if (index < object.ComponentCount() && &object.ComponentAt(index) == called.Get())
        return index + 1;
    // The component moved because others were added or removed before it. If B at index 1 removes
    // A, B is found at 0 and the walk goes on at 1, with C.
    for (size_t j = 0; j < object.ComponentCount(); ++j) {
        if (&object.ComponentAt(j) == called.Get()) return j + 1;
    }
    return index + 1;
}

}  // namespace

int AnimationEvent::Fire(SceneObject& target) const {
    // A called method may destroy the object itself; this reference shows it, and the loop ends
    // before touching target again.
    const Ref<SceneObject> alive(&target);
    int received = 0;
    size_t i = 0;
    while (i < target.ComponentCount()) {
        Component* component = &target.ComponentAt(i);
        const Ref<Component> called(component);
        // Asked at each component's turn, so one that an earlier method disabled is passed over.
        if (component->ActiveAndEnabled()) {
            try {
                if (Call(*this, *component)) ++received;
            } catch (const std::exception& e) {
                LogFailure(*component, method, e.what());
                // A method that throws still counts as a receiver, so the animator does not report
                // the event as having none.
                ++received;
            } catch (...) {
                LogFailure(*component, method, nullptr);
                ++received;
            }
            if (!alive) break;
        }
        i = NextIndex(target, called, i);
    }
    return received;
}

}  // namespace host

void host::FieldCodec<host::AnimationEvent>::Read(const Json& json, AnimationEvent& event,
                                                  LoadContext& context) {
    // Resetting first keeps an argument of the event's earlier contents from surviving.
    event = AnimationEvent{};
    event.time = json.value("time", 0.f);
    event.method = json.at("method").get<std::string>();
    int arguments = 0;
    if (json.contains("int")) {
        event.argument = EventArgument::Int;
        event.intValue = json["int"].get<int>();
        ++arguments;
    }
    if (json.contains("float")) {
        event.argument = EventArgument::Float;
        event.floatValue = json["float"].get<float>();
        ++arguments;
    }
    if (json.contains("string")) {
        event.argument = EventArgument::String;
        event.stringValue = json["string"].get<std::string>();
        ++arguments;
    }
    // The event still loads, and the last kind in the order int, float, string wins: with both an
    // int and a string, it is sent as a string.
    if (arguments > 1) context.Problem("event \"" + event.method + "\" has more than one argument");
}

// Only the value selected by `argument` is written; the other value fields are dropped.
host::Json host::FieldCodec<host::AnimationEvent>::Write(const AnimationEvent& event) {
    Json out = {{"time", event.time}, {"method", event.method}};
    switch (event.argument) {
        case EventArgument::Int:
            out["int"] = event.intValue;
            break;
        case EventArgument::Float:
            out["float"] = event.floatValue;
            break;
        case EventArgument::String:
            out["string"] = event.stringValue;
            break;
        case EventArgument::None:
            break;
    }
    return out;
}
