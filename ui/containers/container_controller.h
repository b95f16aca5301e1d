#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/scene_object.h"
#include "host/core/template.h"
#include "host/core/transform.h"

// What every item container shares whatever its item type: the children it builds and
// destroys, and the dividers between them.
class ContainerControllerBase : public host::Component {
    HOST_TYPE(ContainerControllerBase, host::Component)
  public:
    void OnCreate() override;

    virtual void Refresh() {}
    // Tells OnDestroyItem, then destroys the child at once.
    virtual void DestroyItem(host::SceneObject& child);
    // Every child, from the last to the first.
    void DestroyChildren();
    // Divider number d of the pool, made when the pool is shorter; callers ask for 0, 1, 2 …
    // in turn. Dividers destroyed with a page leave the pool, so it hands out live ones only.
    virtual host::SceneObject* GetDivider(int d);

    // Told about every child just before the container destroys it; may be empty.
    std::function<void(host::SceneObject&)> OnDestroyItem;
    // Authored: copied between consecutive items; may be empty.
    host::Template<host::Transform> dividerTemplate;

  protected:
    // A new copy of the divider template, not taken from the pool.
    host::SceneObject* NewDivider();
    // Makes `child` the container's last child, keeping its local values.
    void Adopt(host::SceneObject& child);

    std::vector<host::Ref<host::SceneObject>> dividers;
};

// A container that turns a list of T into child objects, one per item, through the factory
// that its owner sets.
template <class T>
class ContainerController : public ContainerControllerBase {
    HOST_TYPE_INLINE(ContainerController, ContainerControllerBase, "ContainerController",
                     host::NoFields)
  public:
    const std::vector<T>& items() const { return _items; }
    // Stores the list (even an equal one) and rebuilds.
    void SetItems(std::vector<T> value) {
        _items = std::move(value);
        Refresh();
    }

    virtual host::SceneObject* CreateItem(const T& item) {
        return OnCreateItem ? OnCreateItem(item) : nullptr;
    }

    // Builds the object that shows one item.
    std::function<host::SceneObject*(const T&)> OnCreateItem;

  protected:
    std::vector<T> _items;
};
