#pragma once

#include <cstddef>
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
template <class T, class C>
auto* ComponentCast(C& component) {
    using Target = std::conditional_t<std::is_const_v<C>, const T, T>;
    constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    using Byte = std::conditional_t<std::is_const_v<C>, const char, char>;
    using VoidOf = std::conditional_t<std::is_const_v<C>, const void, void>;
    Byte* base = reinterpret_cast<Byte*>(&component);
    const std::type_info* type = &typeid(component);
    auto it = offsets.find(type);
    if (it == offsets.end()) {
        Target* cast = dynamic_cast<Target*>(&component);
        it = offsets.emplace(type, cast ? reinterpret_cast<Byte*>(cast) - base : kNone).first;
    }
    return it->second == kNone ? static_cast<Target*>(nullptr)
                               // through void*: the offset was taken from a real cast, so
                               // the alignment is the target's (32-bit Arm checks it)
                               : static_cast<Target*>(static_cast<VoidOf*>(base + it->second));
}

}  // namespace host
