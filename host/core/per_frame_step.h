#pragma once

#include <cstdint>
#include <type_traits>

namespace host {

class Component;

// The steps the engine calls on every live component each frame (or fixed step).
enum PerFrameStep : uint8_t { kUpdateStep, kLateUpdateStep, kFixedUpdateStep, kPerFrameStepCount };
using StepMask = uint8_t;
inline constexpr StepMask kAllPerFrameSteps = (1u << kPerFrameStepCount) - 1;

// Which per-frame steps a component class overrides; the engine calls no others on it, so that
// thousands of components without a per-frame step cost nothing per frame. A friend of every
// class declared with HOST_TYPE, so that it sees overrides declared private.
struct StepProbe {
    template <class T>
    static constexpr StepMask Overridden() {
        using Inherited = void (Component::*)();
        StepMask mask = 0;
        if (!std::is_same_v<decltype(&T::OnUpdate), Inherited>) mask |= 1u << kUpdateStep;
        if (!std::is_same_v<decltype(&T::OnLateUpdate), Inherited>) mask |= 1u << kLateUpdateStep;
        if (!std::is_same_v<decltype(&T::OnFixedUpdate), Inherited>) mask |= 1u << kFixedUpdateStep;
        return mask;
    }
};

}  // namespace host
