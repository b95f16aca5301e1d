/*
 * Places a page's detail, overlay and menu panels and moves them between closed and open.
 * UpdateLayout sets the anchors, then either splits the page or hands over to SetTransitionPos,
 * which ToggleMenu also uses, so relayouts and toggles aim at the same positions. m_MenuOpen links
 * the two paths. Anchors must be set before SetTransitionPos, because the slide distance is the
 * menu's current width.
 */
#include "ui/layouts/master_detail_layout.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "host/core/fields.h"
#include "host/core/object_extensions.h"
#include "host/tween/object_tweens.h"
#include "host/ui/image.h"
#include "host/ui/ui_object.h"
#include "host/ui/ui_tweens.h"

HOST_DEFINE_TYPE(MasterDetailLayout, "MasterDetailLayout", [](auto& t) {
    t.Field("m_OnMasterToggle", &MasterDetailLayout::m_OnMasterToggle);
    t.Field("style", &MasterDetailLayout::style);
    t.Field("m_MenuOpen", &MasterDetailLayout::m_MenuOpen);
    t.Field("m_MasterOffsetRight", &MasterDetailLayout::m_MasterOffsetRight);
    t.Field("m_MasterOffsetTop", &MasterDetailLayout::m_MasterOffsetTop);
    t.Field("m_OverlayOffsetTop", &MasterDetailLayout::m_OverlayOffsetTop);
    t.Field("m_AlwaysOpenedOnLandscape", &MasterDetailLayout::m_AlwaysOpenedOnLandscape);
    t.Field("menuTransitionDuration", &MasterDetailLayout::menuTransitionDuration);
})

namespace {

constexpr host::DrivenProperties kPanelDriven =
    host::DrivenProperties::AnchoredPosition | host::DrivenProperties::Anchors |
    host::DrivenProperties::SizeDelta | host::DrivenProperties::Pivot;

// The direct child `name`, or a new one made last child of the page.
host::LayoutRect& Panel(host::Component& page, const char* name, bool& made) {
    made = false;
    if (auto* found = host::ObjectExtensions::FindObject<host::LayoutRect>(page, name))
        return *found;
    made = true;
    return *host::RectOf(host::CreateUiObject(name, &page.GetTransform()));
}

}  // namespace

// The base step calls the FindObjects override, so the panels exist before they are moved to the
// closed position.
void MasterDetailLayout::OnCreate() {
    PageLayout::OnCreate();
    SetTransitionPos(0.f, true);
}

// New panels go last among the siblings, so on an empty page this order yields Detail, Overlay,
// Master.
void MasterDetailLayout::FindObjects() {
    bool made = false;
    detailPanel = &Panel(*this, "Detail", made);
    host::LayoutRect& overlayRect = Panel(*this, "Overlay", made);
    // Only a new overlay gets the half-opaque black image and the fade group; a found one keeps
    // its own components.
    if (made) {
        overlayRect.Owner().Add<host::Image>().SetColor({0.f, 0.f, 0.f, 128.f / 255.f});
        overlayRect.Owner().Add<host::FadeGroup>();
    }
    overlayPanel = &overlayRect;
    overlayFade = overlayRect.Owner().Get<host::FadeGroup>();
    masterPanel = &Panel(*this, "Master", made);
}

float MasterDetailLayout::GetMasterWidth() const {
    return masterPanel ? masterPanel->Size().x : 0.f;
}

void MasterDetailLayout::OnSetLayoutVertical() {
    // Clears the tracker and claims the page again, so the panels join a fresh list.
    OnSetLayoutHorizontal();
    for (const auto& panel : {masterPanel, detailPanel, overlayPanel}) {
        if (panel) m_Tracker.Add(*panel, kPanelDriven);
    }
}

void MasterDetailLayout::UpdateLayout() {
    PageLayout::UpdateLayout();
    host::LayoutRect* masterRect = masterPanel.Get();
    host::LayoutRect* detailRect = detailPanel.Get();
    host::LayoutRect* overlayRect = overlayPanel.Get();
    if (!masterRect || !detailRect || !overlayRect) return;
    const glm::vec2 page = Rect().Size();

    for (host::LayoutRect* panel : {masterRect, detailRect, overlayRect}) {
        panel->SetPivot({0.f, 1.f});
        panel->SetLocalScale(glm::vec3(1.f));
    }
    // The menu's upper and the detail's lower anchor are kept here, since the two modes below set
    // them differently.
    masterRect->SetPlacement({0.f, 0.f}, masterRect->AnchorMax(), masterRect->AnchoredPosition(),
                             {0.f, 0.f});
    detailRect->SetPlacement(detailRect->AnchorMin(), {1.f, 1.f}, detailRect->AnchoredPosition(),
                             {0.f, 0.f});
    // With the pivot at the top, lowering position and height equally keeps the bottom edge in
    // place: on an 800 high page an offset of 50 leaves 750.
    overlayRect->SetPlacement({0.f, 0.f}, {1.f, 1.f}, {0.f, -m_OverlayOffsetTop},
                              {0.f, -m_OverlayOffsetTop});

    // A 1000 wide page splits into 400 for the menu and 600 for the detail. The return skips
    // SetTransitionPos, which could push the detail aside.
    if (KeepsMenuOpen()) {
        detailRect->SetPlacement({0.4f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
        masterRect->SetPlacement({0.f, 0.f}, {0.4f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
        if (host::FadeGroup* fade = overlayFade.Get()) {
            fade->SetAlpha(0.f);
            fade->SetBlocksRaycasts(false);
        }
        return;
    }
    // Turns the offsets into anchor fractions: 400 wide with 80 off the right gives 0.8, a 320
    // wide menu. A page without size uses 1 to avoid dividing by zero.
    const glm::vec2 masterMax{page.x > 0.f ? (page.x - m_MasterOffsetRight) / page.x : 1.f,
                              page.y > 0.f ? (page.y - m_MasterOffsetTop) / page.y : 1.f};
    masterRect->SetAnchorMax(masterMax);
    detailRect->SetAnchorMin({0.f, 0.f});
    SetTransitionPos(m_MenuOpen ? 1.f : 0.f, true);
}

void MasterDetailLayout::ToggleMenu(bool open) {
    // Recorded ahead of the early return, so a later portrait layout picks it up.
    m_MenuOpen = open;
    if (KeepsMenuOpen()) return;
    m_OnMasterToggle.Invoke(open);
    SetTransitionPos(open ? 1.f : 0.f, false);
}

// For a 320 wide menu, i = 0.5 puts the menu at -160, a pushed detail at 160 and the overlay at
// half alpha.
void MasterDetailLayout::SetTransitionPos(float i, bool instant) {
    i = std::clamp(i, 0.f, 1.f);
    const float w = GetMasterWidth();
    host::FadeGroup* fade = overlayFade.Get();
    if (instant) {
        if (style == Style::SlideWithContent && detailPanel) {
            detailPanel->SetAnchoredPosition({i * w, 0.f});
        }
        if (masterPanel) masterPanel->SetAnchoredPosition({i * w - w, 0.f});
        if (fade) fade->SetAlpha(i);
    } else {
        // Running tweens are not stopped: a quick second toggle runs beside the first.
        if (style == Style::SlideWithContent && detailPanel) {
            host::TweenLocalX(*detailPanel, i * w, menuTransitionDuration, true);
        }
        if (masterPanel) host::TweenLocalX(*masterPanel, i * w - w, menuTransitionDuration, true);
        if (fade) host::TweenAlpha(*fade, i, menuTransitionDuration);
    }
    // Switches at once even when animated, so a closing overlay stops blocking touches while it
    // still fades.
    if (fade) fade->SetBlocksRaycasts(i > 0.f);
}
