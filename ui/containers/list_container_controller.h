#pragma once

#include <glm/vec3.hpp>

#include "ui/containers/container_controller.h"

// Shows every item at once: item, divider, item, …, item, in sibling order, for a layout group
// on the container to arrange.
template <class T>
class ListContainerController : public ContainerController<T> {
    HOST_TYPE_INLINE(ListContainerController, ContainerController<T>, "ListContainerController",
                     host::NoFields)
  public:
    void Refresh() override {
        ContainerController<T>::Refresh();
        this->DestroyChildren();
        const auto& list = this->_items;
        for (size_t i = 0; i < list.size(); ++i) {
            Place(this->CreateItem(list[i]));
            if (this->dividerTemplate && i + 1 < list.size()) Place(this->NewDivider());
        }
    }

  private:
    void Place(host::SceneObject* child) {
        if (!child) return;
        this->Adopt(*child);
        child->GetTransform().SetLocalScale(glm::vec3(1.f));
        child->GetTransform().SetLocalPosition(glm::vec3(0.f));
    }
};
