#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/same_value.h"
#include "host/ui/label.h"
#include "host/ui/layout/driven_properties.h"
#include "host/ui/layout/layout_element.h"
#include "host/ui/layout_rect.h"

// A page: its own rectangle fills its parent exactly, and the layout is applied again whenever
// anything that could change it does (enabling, size, children, animation).
class PageLayout : public host::Component, public host::ILayoutSelfController {
    HOST_TYPE(PageLayout, host::Component)
  public:
    const std::string& title() const { return m_Title; }
    void SetTitle(std::string value) { SetProperty(m_Title, std::move(value)); }
    host::Label* titleText() const { return m_TitleText.Get(); }
    void SetTitleText(host::Label* value) {
        SetProperty(m_TitleText, host::Ref<host::Label>(value));
    }

    // Width at least the height.
    bool IsLandscape() const;
    // Asks for a layout pass and applies the layout at once (while active and enabled).
    void SetDirty();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimationApplied() override { SetDirty(); }
    void OnChildrenChanged() override { SetDirty(); }
    void OnSizeChanged() override { SetDirty(); }

    // The layout pass only records what the page drives; UpdateLayout applies it.
    void OnSetLayoutHorizontal() override;
    void OnSetLayoutVertical() override {}

    virtual void UpdateLayout();
    virtual void FindObjects() {}

    // Authored.
    std::string m_Title;
    host::Ref<host::Label> m_TitleText;

  protected:
    host::LayoutRect& Rect() const;

    template <class V>
    void SetProperty(V& current, V value) {
        if (host::SameValue(current, value)) return;
        current = std::move(value);
        SetDirty();
    }

    host::DrivenPropertiesTracker m_Tracker;
};
