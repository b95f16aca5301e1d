#pragma once

#include <cstdint>
#include <string_view>

namespace host {

class TypeInfo;

// A handle to a live object: a slot of the object table and that slot's generation. Removing an
// object bumps its slot's generation, so every handle to it reads as absent from then on.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

// The base of everything a Ref can point at: scene objects, components and data assets.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Handle() const { return id_; }
    virtual const TypeInfo& Type() const = 0;

  private:
    ObjectId id_;
};

namespace objects {
namespace detail {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// The object table's slots, read by the inline look-up below (every Ref goes through it);
// object.cpp points them anew whenever the table grows.
extern const Slot* slots;
extern uint32_t slotCount;
}  // namespace detail

// The live object behind a handle, or nullptr once it has been removed. Slot 0 never holds an
// object, so a null handle needs no test of its own.
inline Object* Find(ObjectId id) {
    if (id.index >= detail::slotCount) return nullptr;
    const detail::Slot& slot = detail::slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}
inline bool IsAlive(ObjectId id) {
    return Find(id) != nullptr;
}
// How many objects are alive right now (the debug dump and leak checks read it).
uint32_t LiveCount();
}  // namespace objects

}  // namespace host
