#pragma once

#include <glm/vec4.hpp>

#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/core/scene_object.h"
#include "host/core/singleton.h"
#include "host/core/transform.h"
#include "host/tween/tween.h"
#include "host/ui/canvas.h"
#include "host/ui/fade_group.h"
#include "host/ui/image.h"

// Covers the whole view with a plain colour and uncovers it again, each as a timed fade on the
// tween clock. It builds its overlay on first use, hangs it one unit in front of the camera,
// and rebuilds it after a setting changed.
class CameraFade : public host::Singleton<CameraFade> {
    HOST_TYPE(CameraFade, host::Singleton<CameraFade>)
  public:
    static constexpr int SORTING_ORDER = 1000;  // above the ordinary interface canvases

    glm::vec4 fadeColor() const { return m_fadeColor; }
    void SetFadeColor(const glm::vec4& color);
    float fadeDuration() const { return m_fadeDuration; }
    void SetFadeDuration(float duration);
    // The stored camera while it is live; otherwise the main camera's, which is then stored.
    host::Transform* CameraTransform();
    void SetCameraTransform(host::Transform* transform);

    // Builds the overlay if needed and returns its object.
    host::SceneObject& GetCanvas();

    // Covers the view over `duration` seconds (negative: fadeDuration); the overlay stays on.
    host::Tween FadeOut(float duration);
    // Uncovers the view, then switches the overlay off.
    host::Tween FadeIn(float duration);
    // The same, as frame routines that end when the fade has.
    host::Routine FadeOutRoutine(float duration);
    host::Routine FadeInRoutine(float duration);

    // Authored, in this order.
    glm::vec4 m_fadeColor{0.f, 0.f, 0.f, 1.f};
    float m_fadeDuration = 0.3f;

  private:
    // Stops the fade under way, if any, without completing it.
    void StopFade();

    host::Ref<host::SceneObject> m_canvasObject;
    host::Ref<host::Canvas> m_canvas;
    host::Ref<host::Image> m_image;
    host::Ref<host::FadeGroup> m_fadeGroup;
    host::Ref<host::Transform> m_cameraTransform;
    bool m_dirty = false;
};
