#include "feedback/camera_fade.h"

#include "feedback/set_property_utility.h"
#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/platform/display.h"
#include "host/tween/object_tweens.h"
#include "host/tween/tween_engine.h"
#include "host/tween/tween_wait.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_object.h"
#include "host/ui/ui_tweens.h"
#include "host/view/camera.h"

HOST_DEFINE_TYPE(CameraFade, "CameraFade", [](auto& t) {
    t.Field("m_fadeColor", &CameraFade::m_fadeColor);
    t.Field("m_fadeDuration", &CameraFade::m_fadeDuration);
})

void CameraFade::SetFadeColor(const glm::vec4& color) {
    if (SetPropertyUtility::SetStruct(m_fadeColor, color)) m_dirty = true;
}

void CameraFade::SetFadeDuration(float duration) {
    if (SetPropertyUtility::SetStruct(m_fadeDuration, duration)) m_dirty = true;
}

host::Transform* CameraFade::CameraTransform() {
    if (!m_cameraTransform) {
        host::Camera* main = host::Camera::Main();
        m_cameraTransform = main ? &main->GetTransform() : nullptr;
    }
    return m_cameraTransform.Get();
}

void CameraFade::SetCameraTransform(host::Transform* transform) {
    if (SetPropertyUtility::SetClass(m_cameraTransform, host::Ref<host::Transform>(transform))) {
        m_dirty = true;
    }
}

host::SceneObject& CameraFade::GetCanvas() {
    host::Engine& engine = host::Engine::Current();
    if (m_canvasObject && m_dirty) {
        // Hidden now: the removal waits for the end of the frame, which would draw the old
        // overlay with the new one.
        m_canvasObject->SetActive(false);
        engine.Remove(*m_canvasObject);
        m_canvasObject = nullptr;
        m_dirty = false;
    }
    if (!m_canvasObject) {
        host::SceneObject& overlay = host::CreateUiObject("(camera fade)");
        auto& canvas = overlay.Add<host::Canvas>();
        canvas.sortingOrder = SORTING_ORDER;
        overlay.SetActive(false);
        auto& rect = static_cast<host::LayoutRect&>(overlay.GetTransform());
        // Anchored at its parent's origin, so that layout keeps it at (0, 0) whatever the
        // screen's size.
        rect.SetAnchorMin({0.f, 0.f});
        rect.SetAnchorMax({0.f, 0.f});
        rect.SetAnchoredPosition({0.f, 0.f});
        rect.SetSize({10.f, 10.f});
        rect.SetLocalPosition({0.f, 0.f, 1.f});
        auto& image = overlay.Add<host::Image>();
        image.color = m_fadeColor;
        auto& group = overlay.Add<host::FadeGroup>();
        group.SetAlpha(0.f);
        // Keeping its local placement: one unit in front of the camera.
        if (host::Transform* camera = CameraTransform()) rect.SetParent(camera, false);
        m_canvasObject = &overlay;
        m_canvas = &canvas;
        m_image = &image;
        m_fadeGroup = &group;
        m_dirty = false;
    }
    m_canvas->renderMode = host::Display::HeadMountedDeviceName().empty()
                               ? host::Canvas::RenderMode::ScreenSpaceOverlay
                               : host::Canvas::RenderMode::WorldSpace;
    return *m_canvasObject;
}

// The last fade asked for wins: one still under way would go on writing the alpha, and a FadeIn
// that ends after a FadeOut has started would switch the covering overlay off.
void CameraFade::StopFade() {
    host::Tweens().KillTweensOf(m_fadeGroup->Handle());
}

host::Tween CameraFade::FadeOut(float duration) {
    host::SceneObject& overlay = GetCanvas();
    if (duration < 0.f) duration = m_fadeDuration;
    StopFade();
    overlay.SetActive(true);
    m_fadeGroup->SetAlpha(0.f);
    return host::Tweens().CreateSequence().Append(host::TweenAlpha(*m_fadeGroup, 1.f, duration));
}

host::Tween CameraFade::FadeIn(float duration) {
    host::SceneObject& overlay = GetCanvas();
    StopFade();
    overlay.SetActive(true);
    if (duration < 0.f) duration = m_fadeDuration;
    m_fadeGroup->SetAlpha(1.f);
    return host::Tweens()
        .CreateSequence()
        .Append(host::TweenAlpha(*m_fadeGroup, 0.f, duration))
        .AppendCallback([overlay = host::Ref<host::SceneObject>(overlay)] {
            if (overlay) overlay->SetActive(false);
        });
}

host::Routine CameraFade::FadeOutRoutine(float duration) {
    co_await host::WaitForTween(FadeOut(duration));
}

host::Routine CameraFade::FadeInRoutine(float duration) {
    co_await host::WaitForTween(FadeIn(duration));
}
