#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "host/core/engine.h"
#include "host/core/ref.h"
#include "host/core/scene_object.h"
#include "host/core/template.h"
#include "host/core/transform.h"

namespace host {

// Built copies of templates kept for reuse, so that objects made and removed all the time
// (thrown things, reticles, coins) cost no allocation once the pool has grown to the most that
// are out at once. A parked copy waits inactive under the pool's holder object; its creation
// steps ran once, when it was built, and its enable and disable steps run each time it comes
// and goes. What a copy changed on itself while out is the owner's to put back (`prepare`).
// Copies go with their scene like any object; the pool forgets those.
template <class T>
class TemplatePool {
  public:
    TemplatePool() : state_(std::make_shared<State>()) {}
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    // A parked copy of `from` that `ready(T&)` accepts (the earliest built), made ready by
    // `prepare(T&)` while still parked, then moved under `parent` with the template's local
    // pose (its enable steps run); otherwise a new copy. nullptr when the template fails.
    template <class Ready, class Prepare>
    T* Take(const Template<T>& from, Transform* parent, const Ready& ready,
            const Prepare& prepare) {
        if (!from) return nullptr;
        const void* recipe = &from.Recipe();
        auto& copies = state_->copies;
        std::erase_if(copies, [](const Copy& c) { return !c.root; });
        for (Copy& copy : copies) {
            if (!copy.parked || copy.recipe != recipe || !ready(*copy.root)) continue;
            copy.parked = false;
            T& root = *copy.root;
            prepare(root);
            // Posed while parked, so that its enable steps see where it arrives.
            Transform& transform = root.GetTransform();
            transform.SetLocalPosition(copy.position);
            transform.SetLocalRotation(copy.rotation);
            transform.SetLocalScale(copy.scale);
            transform.SetParent(parent, false);
            return copy.root.Get();
        }
        T* made = Instantiate(from, parent);
        if (!made) return nullptr;
        const Transform& transform = made->GetTransform();
        copies.push_back({recipe, made, transform.LocalPosition(), transform.LocalRotation(),
                          transform.LocalScale(), false});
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
                Copy* copy = state ? state->Find(*target) : nullptr;
                if (!copy) {
                    Engine::Current().RemoveNow(target->Owner());
                    return;
                }
                if (copy->parked) return;
                copy->parked = true;
                target->GetTransform().SetParent(&state->Holder(), false);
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
    struct Copy {
        const void* recipe;
        Ref<T> root;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        bool parked;
    };

    struct State {
        Copy* Find(const T& root) {
            for (Copy& copy : copies) {
                if (copy.root == &root) return &copy;
            }
            return nullptr;
        }
        Transform& Holder() {
            if (!holder) {
                SceneObject& made = Engine::Current().CreateObject("Pool");
                made.SetActive(false);
                holder = &made.GetTransform();
            }
            return *holder;
        }
        std::vector<Copy> copies;
        Ref<Transform> holder;
    };

    std::shared_ptr<State> state_;
};

}  // namespace host
