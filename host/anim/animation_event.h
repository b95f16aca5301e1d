#pragma once

#include <string>

#include "host/core/fields.h"

namespace host {

class SceneObject;

enum class EventArgument { None, Int, Float, String };

// At `time` of its clip, calls the method registered as `method` (TypeBuilder::Method) on every
// live component of the animator's scene object that has one, with the event's argument. An
// enumeration argument is written as its number. A component whose method takes no argument is
// called without it.
struct AnimationEvent {
    float time = 0.f;
    std::string method;
    EventArgument argument = EventArgument::None;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;

    // How many components received it. A method that throws is logged and the rest still run.
    int Fire(SceneObject& target) const;
};

}  // namespace host

// In data: {"time": 0.3, "method": "AttackFx", "int": 2}; or "float": 0.5, or "string": "Go".
template <>
struct host::FieldCodec<host::AnimationEvent> {
    static void Read(const Json& json, AnimationEvent& event, LoadContext& context);
    static Json Write(const AnimationEvent& event);
};
