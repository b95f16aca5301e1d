#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "host/core/component.h"
#include "host/core/transform.h"

namespace host {
class LayoutRect;
class VectorShape;
}  // namespace host

// A reticle in the UI over a flying throwable: shown within the show distance of the hit
// point, its outer ring shrinking towards the inner one, both in their hit colours within the
// hit distance. Farther off it is hidden and left where it last showed.
class TargetingController : public host::Component {
    HOST_TYPE(TargetingController, host::Component)
  public:
    // Authored.
    host::Ref<host::Transform> content;
    host::Ref<host::VectorShape> inner;
    host::Ref<host::VectorShape> outer;
    glm::vec4 innerFollowColor{1.f};
    glm::vec4 outerFollowColor{1.f};
    glm::vec4 innerHitColor{1.f};
    glm::vec4 outerHitColor{1.f};
    float minSize = 100.f;
    float maxSize = 400.f;
    // Set by the cutting manager.
    host::Ref<host::Transform> followTarget;
    host::Ref<host::Transform> hitTarget;

    void OnCreate() override;
    void OnUpdate() override;
    // While parked for reuse: back to its authored look, following nothing.
    void PrepareForReuse();

  private:
    // What the template gave it, taken when it was built.
    struct Look {
        glm::vec2 position{0.f};
        bool contentShown = true;
        glm::vec4 innerColor{1.f};
        glm::vec4 outerColor{1.f};
        glm::vec2 innerSize{0.f};
        glm::vec2 outerSize{0.f};
    };

    void ShowContent(bool shown);
    void SetTargetPercent(float percent);
    // Only a new size re-places a ring and runs its size-change steps.
    static void Resize(host::LayoutRect& ring, float size);
    // Only depth counts: the attack hits along the view.
    static float Distance(const glm::vec3& a, const glm::vec3& b);

    // Its own object's: it goes only with this component. The rings' rectangles are their
    // shapes' (VectorShape::Rect), reached without another handle look-up each frame.
    host::LayoutRect* ownRectangle = nullptr;
    host::Ref<host::LayoutRect> parentTransform;
    // Whether it last showed its content. Nothing else switches the content, and its flag is
    // three dependent loads away (handle, transform, object): it is written only on a change.
    bool contentShown = true;
    Look authored;
};
