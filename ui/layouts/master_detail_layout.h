#pragma once

#include "host/core/ref.h"
#include "host/core/scene_event.h"
#include "host/ui/fade_group.h"
#include "host/ui/layout_rect.h"
#include "ui/layouts/page_layout.h"

using MasterDetailEvent = host::SceneEvent<bool>;

// A phone page with a side menu: the detail panel ("Detail") fills the page, the menu
// ("Master") slides in from the left edge, and a dimming overlay ("Overlay") fades in over the
// detail while the menu is open. On a landscape page the menu can instead stay open beside the
// detail. Panels that are missing are made in the creation step.
class MasterDetailLayout : public PageLayout {
    HOST_TYPE(MasterDetailLayout, PageLayout)
  public:
    enum class Style {
        SlideWithContent = 0,  // the menu pushes the detail to the right
        SlideOverContent = 1,  // only the menu moves, over the detail
    };

    MasterDetailEvent& onToggle() { return m_OnMasterToggle; }
    // Set through these, a value jumps to its layout at once, without the event.
    bool menuOpen() const { return m_MenuOpen; }
    void SetMenuOpen(bool value) { SetProperty(m_MenuOpen, value); }
    float masterOffsetRight() const { return m_MasterOffsetRight; }
    void SetMasterOffsetRight(float value) { SetProperty(m_MasterOffsetRight, value); }
    float masterOffsetTop() const { return m_MasterOffsetTop; }
    void SetMasterOffsetTop(float value) { SetProperty(m_MasterOffsetTop, value); }
    float overlayOffsetTop() const { return m_OverlayOffsetTop; }
    void SetOverlayOffsetTop(float value) { SetProperty(m_OverlayOffsetTop, value); }
    bool alwaysOpenedOnLandscape() const { return m_AlwaysOpenedOnLandscape; }
    void SetAlwaysOpenedOnLandscape(bool value) { SetProperty(m_AlwaysOpenedOnLandscape, value); }

    float GetMasterWidth() const;
    // Animated, with the event; nothing but recording the state on a landscape page that
    // keeps its menu open.
    void ToggleMenu() { ToggleMenu(!m_MenuOpen); }
    void ToggleMenu(bool open);
    // Places the panels for position i (0 closed, 1 open), at once or over
    // menuTransitionDuration on the tween clock.
    void SetTransitionPos(float i, bool instant);

    void OnCreate() override;
    void OnSetLayoutVertical() override;
    void UpdateLayout() override;
    void FindObjects() override;

    host::LayoutRect* master() const { return masterPanel.Get(); }
    host::LayoutRect* detail() const { return detailPanel.Get(); }
    host::LayoutRect* overlay() const { return overlayPanel.Get(); }
    host::FadeGroup* overlayFadeGroup() const { return overlayFade.Get(); }

    // Authored.
    MasterDetailEvent m_OnMasterToggle;
    Style style = Style::SlideWithContent;
    bool m_MenuOpen = false;
    float m_MasterOffsetRight = 0.f;
    float m_MasterOffsetTop = 0.f;
    float m_OverlayOffsetTop = 0.f;
    bool m_AlwaysOpenedOnLandscape = false;
    float menuTransitionDuration = 0.2f;

  private:
    bool KeepsMenuOpen() const { return IsLandscape() && m_AlwaysOpenedOnLandscape; }

    host::Ref<host::LayoutRect> masterPanel;
    host::Ref<host::LayoutRect> overlayPanel;
    host::Ref<host::FadeGroup> overlayFade;
    host::Ref<host::LayoutRect> detailPanel;
};
