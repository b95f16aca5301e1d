#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "host/core/component.h"
#include "host/core/engine.h"
#include "host/core/ref.h"
#include "host/core/scene_object.h"
#include "host/core/template.h"
#include "host/core/transform.h"

namespace host {

namespace pool_detail {
// The object and everything below it.
inline size_t TreeSize(const SceneObject& object) {
    size_t count = 1;
    for (size_t i = 0; i < object.ChildCount(); ++i) count += TreeSize(object.Child(i));
    return count;
}
}  // namespace pool_detail

// Marks a pool's holder object: what is below it is parked, not in play.
class PoolHolder : public Component {
    HOST_TYPE_INLINE(PoolHolder, Component, "PoolHolder", NoFields)
  public:
    // The objects of every pool's holder, the holders included, and of the copies parked in
    // place.
    static size_t ParkedObjectCount(Engine& engine);

  private:
    template <class T>
    friend class TemplatePool;
    // How many objects the holder's pool has parked in place.
    std::function<size_t()> parkedInPlace;
};

// Where a pool's parked copies wait: under its holder object, or deactivated where they were
// (nothing moves in the hierarchy, so nothing that keeps a view of it has to look again; for
// copies that come back under the same parent, such as reticles in their layer).
enum class ParkPlace { Holder, InPlace };

// Built copies of templates kept for reuse, so that objects made and removed all the time
// (thrown things, reticles, coins) cost no allocation once the pool has grown to the most that
// are out at once. A parked copy waits inactive under the pool's holder object (or in place,
// see ParkPlace); its creation steps ran once, when it was built, and its enable and disable
// steps run each time it comes and goes. What a copy changed on itself while out is the
// owner's to put back (`prepare`). Copies go with their scene like any object; the pool forgets
// those.
template <class T>
class TemplatePool {
  public:
    explicit TemplatePool(ParkPlace place = ParkPlace::Holder) : state_(std::make_shared<State>()) {
        state_->place = place;
    }
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    // A parked copy of `from` that `ready(T&)` accepts (the one parked last, which leaves the
    // holder's children from their end), made ready by `prepare(T&)` while still parked, then
    // moved under `parent` with the template's local pose (its enable steps run); otherwise a
    // new copy. nullptr when the template fails. Only copies `ready` refuses are passed over:
    // a pool whose copies are all ready hands one out in constant time.
    template <class Ready, class Prepare>
    T* Take(const Template<T>& from, Transform* parent, const Ready& ready,
            const Prepare& prepare) {
        if (!from) return nullptr;
        State& state = *state_;
        const void* recipe = &from.Recipe();
        Line& line = state.lines[recipe];
        for (uint32_t slot = line.last; slot != kNone;) {
            Copy& copy = state.copies[slot];
            const uint32_t earlier = copy.previous;
            T* root = copy.root.Get();
            if (!root) {
                state.Forget(line, slot);
            } else if (ready(*root)) {
                state.Unlink(line, slot);
                const Copy built = copy;  // `prepare` may grow the pool
                prepare(*root);
                // Posed while parked, so that its enable steps see where it arrives.
                Transform& transform = root->GetTransform();
                transform.SetLocalPosition(built.position);
                transform.SetLocalRotation(built.rotation);
                transform.SetLocalScale(built.scale);
                if (state.place == ParkPlace::Holder || transform.Parent() != parent)
                    transform.SetParent(parent, false);
                if (state.place == ParkPlace::InPlace) root->Owner().SetActive(true);
                return root;
            }
            slot = earlier;
        }
        T* made = Instantiate(from, parent);
        if (!made) return nullptr;
        const Transform& transform = made->GetTransform();
        state.Add({.recipe = recipe,
                   .root = made,
                   .position = transform.LocalPosition(),
                   .rotation = transform.LocalRotation(),
                   .scale = transform.LocalScale()});
        return made;
    }
    T* Take(const Template<T>& from, Transform* parent = nullptr) {
        return Take(
            from, parent, [](T&) { return true; }, [](T&) {});
    }

    // At the end of the frame, where a removal would happen: the copy goes inactive under the
    // holder (its disable steps run), then `parked(T&)` runs. A copy this pool did not make is
    // removed instead; one parked already stays as it is.
    template <class Parked>
    void Park(T& root, Parked parked) {
        // The pool may be gone by then (its owner removed): the copy then goes as removed.
        Engine::Current().AtEndOfFrame(
            [weak = std::weak_ptr<State>(state_), ref = Ref<T>(root), parked]() mutable {
                T* target = ref.Get();
                if (!target) return;
                const std::shared_ptr<State> state = weak.lock();
                const uint32_t slot = state ? state->SlotOf(*target) : kNone;
                if (slot == kNone) {
                    Engine::Current().RemoveNow(target->Owner());
                    return;
                }
                if (state->copies[slot].parked) return;
                state->Append(state->lines[state->copies[slot].recipe], slot);
                // Made in place too: its marker counts the copies parked there.
                Transform& holder = state->Holder();
                if (state->place == ParkPlace::InPlace) {
                    target->Owner().SetActive(false);
                } else {
                    target->GetTransform().SetParent(&holder, false);
                }
                if (ref) parked(*target);
            });
    }
    void Park(T& root) {
        Park(root, [](T&) {});
    }

    size_t ParkedCount() const {
        size_t count = 0;
        for (const Copy& copy : state_->copies) count += copy.parked && copy.root ? 1 : 0;
        return count;
    }

  private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Copy {
        const void* recipe = nullptr;
        Ref<T> root;
        glm::vec3 position{};
        glm::quat rotation{};
        glm::vec3 scale{};
        bool parked = false;
        // Neighbours in the recipe's line of parked copies, or in the list of free slots.
        uint32_t previous = kNone;
        uint32_t next = kNone;
    };

    // Parked copies of one recipe, in the order they were parked.
    struct Line {
        uint32_t first = kNone;
        uint32_t last = kNone;
    };

    struct State : std::enable_shared_from_this<State> {
        static uint64_t Key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }

        uint32_t SlotOf(const T& root) const {
            const auto it = slots.find(Key(root.Handle()));
            return it == slots.end() ? kNone : it->second;
        }

        void Append(Line& line, uint32_t slot) {
            Copy& copy = copies[slot];
            copy.parked = true;
            copy.previous = line.last;
            copy.next = kNone;
            (line.last == kNone ? line.first : copies[line.last].next) = slot;
            line.last = slot;
        }

        void Unlink(Line& line, uint32_t slot) {
            Copy& copy = copies[slot];
            (copy.previous == kNone ? line.first : copies[copy.previous].next) = copy.next;
            (copy.next == kNone ? line.last : copies[copy.next].previous) = copy.previous;
            copy.parked = false;
            copy.previous = copy.next = kNone;
        }

        // A parked copy that went with its scene.
        void Forget(Line& line, uint32_t slot) {
            Unlink(line, slot);
            Free(slot);
        }

        void Free(uint32_t slot) {
            Copy& copy = copies[slot];
            slots.erase(Key(copy.root.Handle()));
            copy = Copy{};
            copy.next = firstFree;
            firstFree = slot;
            --live;
        }

        void Add(Copy copy) {
            // Copies gone while out are never parked again: the slots of gone copies are taken
            // back whenever the pool has doubled since the last look, which costs O(1) a copy.
            if (live >= sweepAt) {
                for (uint32_t slot = 0; slot < copies.size(); ++slot) {
                    const Copy& gone = copies[slot];
                    if (!gone.recipe || gone.root) continue;
                    if (gone.parked) {
                        Forget(lines[gone.recipe], slot);
                    } else {
                        Free(slot);
                    }
                }
                sweepAt = std::max<size_t>(16, 2 * live);
            }
            const ObjectId id = copy.root.Handle();
            uint32_t slot = firstFree;
            if (slot == kNone) {
                slot = static_cast<uint32_t>(copies.size());
                copies.push_back(std::move(copy));
            } else {
                firstFree = copies[slot].next;
                copies[slot] = std::move(copy);
            }
            slots.emplace(Key(id), slot);
            ++live;
        }

        Transform& Holder() {
            if (!holder) {
                SceneObject& made = Engine::Current().CreateObject("Pool");
                made.SetActive(false);
                PoolHolder& marker = made.Add<PoolHolder>();
                if (place == ParkPlace::InPlace) {
                    marker.parkedInPlace = [weak = this->weak_from_this()] {
                        const std::shared_ptr<State> state = weak.lock();
                        return state ? state->ObjectsParkedInPlace() : 0;
                    };
                }
                holder = &made.GetTransform();
            }
            return *holder;
        }

        size_t ObjectsParkedInPlace() const {
            size_t count = 0;
            for (const Copy& copy : copies) {
                if (const T* root = copy.parked ? copy.root.Get() : nullptr)
                    count += pool_detail::TreeSize(root->Owner());
            }
            return count;
        }

        std::vector<Copy> copies;
        std::unordered_map<uint64_t, uint32_t> slots;  // by the root's handle
        std::unordered_map<const void*, Line> lines;   // by recipe
        uint32_t firstFree = kNone;
        size_t live = 0;
        size_t sweepAt = 16;
        Ref<Transform> holder;
        ParkPlace place = ParkPlace::Holder;
    };

    std::shared_ptr<State> state_;
};

inline size_t PoolHolder::ParkedObjectCount(Engine& engine) {
    size_t count = 0;
    for (PoolHolder* holder : engine.FindAll<PoolHolder>(true)) {
        count += pool_detail::TreeSize(holder->Owner());
        if (holder->parkedInPlace) count += holder->parkedInPlace();
    }
    return count;
}

}  // namespace host
