/*
 * Keeps one world pose per parent transform, sorted by address. IndexOf's binary search needs
 * Index to have run, and its results hold until the list changes. Read fetches a pose once per
 * pass.
 */
#include "host/physics/detail/parent_poses.h"

#include <algorithm>
#include <cstring>

#include "host/core/transform.h"

namespace host::physics_detail {

namespace {
template <typename T>
bool SameBits(const T& a, const T& b) {
    // Unlike ==, a NaN matches itself here, so it does not make a pose look new at every pass.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool ByTransform(const ParentPose& a, const ParentPose& b) {
    return a.transform < b.transform;
}
}  // namespace

void ParentPose::Invert() {
    // What Transform::SetPosition and SetRotation work a child's local pose out with.
    inverted = true;
    toLocal = transform->WorldToLocal();
    toLocalRotation = glm::inverse(rotation);
}

void ParentPoses::Clear() {
    poses_.clear();
}

void ParentPoses::Index() {
    std::sort(poses_.begin(), poses_.end(), ByTransform);
    poses_.erase(
        std::unique(poses_.begin(), poses_.end(),
                    [](const auto& a, const auto& b) { return a.transform == b.transform; }),
        poses_.end());
}

// A parent not in the list gets the place of the next greater one, or the list's size.
uint32_t ParentPoses::IndexOf(const Transform& parent) const {
    const auto at = std::lower_bound(poses_.begin(), poses_.end(), ParentPose{.transform = &parent},
                                     ByTransform);
    return static_cast<uint32_t>(at - poses_.begin());
}

ParentPose& ParentPoses::Read(uint32_t index) {
    ParentPose& pose = poses_[index];
    if (pose.readInPass == pass_) return pose;
    pose.readInPass = pass_;
    const glm::mat4 matrix = pose.transform->LocalToWorld();
    const glm::quat rotation = pose.transform->Rotation();
    // Version 0 means never read. With versions_ at 4, a changed pose gets 5, and keeps it while
    // its bits stay the same.
    if (pose.version == 0 || !SameBits(matrix, pose.matrix) || !SameBits(rotation, pose.rotation)) {
        pose.version = ++versions_;
        pose.matrix = matrix;
        pose.rotation = rotation;
        // The inverses belong to the old pose until Invert runs again.
        pose.inverted = false;
    }
    return pose;
}

}  // namespace host::physics_detail
