#pragma once

#include "host/core/ref.h"
#include "host/tween/tween_engine.h"

namespace host {

// A tween of one value of a component on the current engine's tween clock, targeting that
// component: `read(component)` gives the start value, `write(component, value)` sets it. The
// tween holds a weak reference, so that even a stray update after removal writes nothing; the
// tween clock's target test normally stops it first.
template <class T, class Read, class Write, class Value>
Tween TweenComponent(T& component, Read read, Write write, const Value& end, float duration) {
    Ref<T> ref(component);
    return Tweens().To(
        component.Handle(),
        [ref, read]() {
            T* target = ref.Get();
            return target ? read(*target) : Value{};
        },
        [ref, write](const Value& value) {
            if (T* target = ref.Get()) write(*target, value);
        },
        end, duration);
}

}  // namespace host
