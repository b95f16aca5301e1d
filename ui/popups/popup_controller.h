#pragma once

#include "host/core/component.h"
#include "host/core/engine.h"
#include "host/core/ref.h"
#include "host/core/scene_event.h"
#include "host/core/scene_object.h"
#include "host/core/singleton.h"
#include "host/platform/input.h"
#include "host/tween/tween_engine.h"
#include "host/ui/fade_group.h"
#include "host/ui/ui_tweens.h"
#include "host/ui/widgets/button.h"

// One panel shown and hidden by fading a fade group, with one popup per concrete type reachable
// through Instance(). T is the concrete popup itself: class SettingsPopup : public
// PopupController<SettingsPopup>.
//
// A popup starts hidden, with no hook and no scene event. An animated show turns the overlay's
// raycast blocking on, calls OnWillShow, invokes onShow, fades in over FADE_DURATION on the
// tween clock, then calls OnDidShow. An animated hide calls OnWillHide, fades out, then turns
// the blocking off, calls OnDidHide and invokes onHide. A toggle during a fade leaves the
// running fade alone: each fade ends with its own steps. The popup stays active throughout: a
// hidden one is transparent and lets touches through.
template <class T>
class PopupController : public host::Component {
    HOST_TYPE_INLINE(PopupController, host::Component, "PopupController", [](auto& t) {
        t.Field("visible", &PopupController::visible);
        t.Field("overlay", &PopupController::overlay);
        t.Field("closeButton", &PopupController::closeButton);
        t.Field("onShow", &PopupController::onShow);
        t.Field("onHide", &PopupController::onHide);
        // What buttons and scene events may call by name.
        t.Method("Show", static_cast<void (PopupController::*)()>(&PopupController::Show));
        t.Method("Hide", static_cast<void (PopupController::*)()>(&PopupController::Hide));
        t.Method("Toggle", static_cast<void (PopupController::*)()>(&PopupController::Toggle));
    })
  public:
    static constexpr float FADE_DURATION = 0.6f;

    // The popup of type T, or nullptr before one is created (and again once it is removed).
    static T* Instance() { return Statics().instance.Get(); }

    // Invoked when an animated show begins, and when an animated hide has finished.
    host::SceneEvent<> onShow;
    host::SceneEvent<> onHide;

    bool Visible() const { return visible; }
    host::FadeGroup* Overlay() const { return overlay.Get(); }
    void SetOverlay(host::FadeGroup* group) { overlay = group; }
    host::Button* CloseButton() const { return closeButton.Get(); }
    void SetCloseButton(host::Button* button) {
        Unlisten();
        closeButton = button;
        if (ActiveAndEnabled()) Listen();
    }

    void Show() { Toggle(true, false); }
    void Show(bool instant) { Toggle(true, instant); }
    void Hide() { Toggle(false, false); }
    void Hide(bool instant) { Toggle(false, instant); }
    void Toggle() { Toggle(!visible, false); }

    // The one operation that changes the popup.
    void Toggle(bool show, bool instant) {
        visible = show;
        const float alpha = show ? 1.f : 0.f;
        host::FadeGroup* group = overlay.Get();
        if (instant) {
            if (group) {
                group->SetBlocksRaycasts(show);
                group->SetAlpha(alpha);
            }
            return;
        }
        if (show) {
            if (group) group->SetBlocksRaycasts(true);
            OnWillShow();
            onShow.Invoke();
        } else {
            OnWillHide();
        }
        const host::Ref<PopupController> self(this);
        const auto finish = [self, show] {
            if (PopupController* popup = self.Get()) popup->FinishFade(show);
        };
        // Without an overlay there is nothing to fade; the steps still pair up (a pause made
        // by OnWillShow is undone by OnDidHide).
        if (!group) {
            finish();
            return;
        }
        host::TweenAlpha(*group, alpha, FADE_DURATION).OnComplete(finish);
    }

    void OnCreate() override {
        Component::OnCreate();
        auto& statics = Statics();
        if (statics.instance) {
            discarded_ = true;
            host::Engine::Current().Remove(Owner());
            return;
        }
        statics.instance = static_cast<T*>(this);
        Toggle(false, true);
    }
    void OnEnable() override {
        Component::OnEnable();
        if (!discarded_) Listen();
    }
    // Escape (a phone's back button) does what the close button does.
    void OnUpdate() override {
        Component::OnUpdate();
        if (visible &&
            host::GetInput(host::Engine::Current()).KeyPressedThisFrame(host::Key::Escape)) {
            OnCloseButtonClicked();
        }
    }
    void OnDisable() override {
        Component::OnDisable();
        Unlisten();
    }
    // A scene loaded again makes a new popup of this type, which must become the instance.
    void OnRemove() override {
        Component::OnRemove();
        auto& statics = Statics();
        if (statics.instance.Handle() == Handle()) statics.instance = nullptr;
    }

  protected:
    virtual void OnCloseButtonClicked() { Hide(); }
    // Empty here; overrides call the base first.
    virtual void OnWillShow() {}
    virtual void OnDidShow() {}
    virtual void OnWillHide() {}
    virtual void OnDidHide() {}

    // Authored; overwritten with false in the creation step.
    bool visible = false;
    // Its alpha and raycast blocking show and hide the popup: it covers all of its content.
    host::Ref<host::FadeGroup> overlay;
    // May be empty.
    host::Ref<host::Button> closeButton;

  private:
    struct State {
        host::Ref<T> instance;
    };
    // One instance per engine run: a new engine starts without one.
    static State& Statics() { return host::detail::PerRun<State>(); }

    void FinishFade(bool shown) {
        if (shown) {
            OnDidShow();
            return;
        }
        if (host::FadeGroup* group = overlay.Get()) group->SetBlocksRaycasts(false);
        OnDidHide();
        onHide.Invoke();
    }
    void Listen() {
        if (host::Button* button = closeButton.Get()) {
            button->onClick.AddListener(this, [this] { OnCloseButtonClicked(); });
            listening_ = button;
        }
    }
    void Unlisten() {
        if (host::Button* button = listening_.Get()) button->onClick.RemoveListener(this);
        listening_ = nullptr;
    }

    host::Ref<host::Button> listening_;
    bool discarded_ = false;
};
