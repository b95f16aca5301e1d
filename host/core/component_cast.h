#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace host {

// dynamic_cast from a component to one of its classes or interfaces, remembered per dynamic
// type: look-ups ask the same question of every component in a tree every frame (the layout
// pass, the draw lists), and a failing dynamic_cast across shared libraries compares type
// names. The offset of a base within an object is fixed by the object's dynamic type (no
// component uses virtual inheritance, where it would not be while the object is destroyed).
// The last answers sit in a small table indexed by the type's address, so that most look-ups
// cost two loads and a compare; the map behind it keeps every answer.
template <class T, class C>
auto* ComponentCast(C& component) {
    using Target = std::conditional_t<std::is_const_v<C>, const T, T>;
    constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
    struct Answer {
        const std::type_info* type;
        std::ptrdiff_t offset;
    };
    constexpr size_t kRecent = 64;
    thread_local Answer recent[kRecent] = {};
    using Byte = std::conditional_t<std::is_const_v<C>, const char, char>;
    using VoidOf = std::conditional_t<std::is_const_v<C>, const void, void>;
    Byte* base = reinterpret_cast<Byte*>(&component);
    const std::type_info* type = &typeid(component);
    // type_info objects are pointer aligned: the low bits say nothing.
    Answer& answer = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kRecent];
    if (answer.type != type) {
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        auto it = offsets.find(type);
        if (it == offsets.end()) {
            Target* cast = dynamic_cast<Target*>(&component);
            it = offsets.emplace(type, cast ? reinterpret_cast<Byte*>(cast) - base : kNone).first;
        }
        answer = {type, it->second};
    }
    return answer.offset == kNone
               ? static_cast<Target*>(nullptr)
               // through void*: the offset was taken from a real cast, so
               // the alignment is the target's (32-bit Arm checks it)
               : static_cast<Target*>(static_cast<VoidOf*>(base + answer.offset));
}

}  // namespace host
