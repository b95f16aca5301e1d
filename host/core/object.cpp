#include "host/core/object.h"

#include <cassert>
#include <vector>

namespace host {
namespace objects::detail {
const Slot* slots = nullptr;
uint32_t slotCount = 0;
}  // namespace objects::detail

namespace {

using objects::detail::Slot;

void Publish(const std::vector<Slot>& slots) {
    objects::detail::slots = slots.data();
    objects::detail::slotCount = static_cast<uint32_t>(slots.size());
}

// Main thread only, like every lifecycle step. Slot 0 is never used so that a zero id is null.
struct ObjectTable {
    std::vector<Slot> slots{1};
    std::vector<uint32_t> free;
    uint32_t live = 0;

    ObjectTable() { Publish(slots); }

    ObjectId Add(Object* object) {
        uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
            Publish(slots);
        }
        slots[index].object = object;
        ++live;
        return {index, slots[index].generation};
    }

    void Remove(ObjectId id) {
        Slot& slot = slots[id.index];
        assert(slot.generation == id.generation);
        slot.object = nullptr;
        ++slot.generation;
        free.push_back(id.index);
        --live;
    }
};

// Never destroyed: objects that other statics hold (cached data assets) leave it at exit, in
// whatever order the statics go.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable;
    return *table;
}

}  // namespace

Object::Object() : id_(Table().Add(this)) {}

Object::~Object() {
    Table().Remove(id_);
}

namespace objects {

uint32_t LiveCount() {
    return Table().live;
}

}  // namespace objects
}  // namespace host
