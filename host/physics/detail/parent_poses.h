#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace host {
class Transform;
}

namespace host::physics_detail {

// A parent's world pose, read at most once a pass for the bodies under it, and its inverse once
// a body is placed under it. Its version changes whenever a read finds it moved (bit for bit:
// equal floats of another sign of zero could still place differently), so a body placed under
// one version would be placed the same while the version holds.
struct ParentPose {
    const Transform* transform = nullptr;
    uint64_t version = 0;  // 0 until the first read
    uint64_t readInPass = 0;
    glm::mat4 matrix{1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    bool inverted = false;
    glm::mat4 toLocal{1.f};
    glm::quat toLocalRotation{1.f, 0.f, 0.f, 0.f};
    void Invert();
};

// The parents the bodies hang under, one entry each, made again whenever the hierarchy changes:
// Clear, Add every body's parent, Index, then look each one's entry up once.
class ParentPoses {
  public:
    void Clear();
    void Add(const Transform& parent) { poses_.push_back({.transform = &parent}); }
    void Index();
    uint32_t IndexOf(const Transform& parent) const;
    // Parents move between passes.
    void NextPass() { ++pass_; }
    // The parent's pose in this pass, read at the first call.
    ParentPose& Read(uint32_t index);

  private:
    std::vector<ParentPose> poses_;  // by transform, once the table is indexed
    uint64_t pass_ = 1;
    uint64_t versions_ = 0;
};

}  // namespace host::physics_detail
