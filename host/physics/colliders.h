#pragma once

#include "host/physics/collider.h"

namespace host {

// An axis-aligned box in its object's space, `size` long on each axis, around `center`.
class BoxCollider : public Collider {
    HOST_TYPE(BoxCollider, Collider)
  public:
    glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& size);
    ColliderShape Shape() const override;

  private:
    glm::vec3 size_{1.f};
};

// A sphere around `center`; a non-uniform scale takes its largest axis.
class SphereCollider : public Collider {
    HOST_TYPE(SphereCollider, Collider)
  public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

  private:
    float radius_ = 0.5f;
};

// A capsule along one axis of its object (0 X, 1 Y, 2 Z); `height` is its whole length, caps
// included (a height below twice the radius gives a sphere).
class CapsuleCollider : public Collider {
    HOST_TYPE(CapsuleCollider, Collider)
  public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int axis);
    ColliderShape Shape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace host
