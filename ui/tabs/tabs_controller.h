#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/scene_object.h"
#include "ui/tabs/tab_button_controller.h"

// A tab strip: keeps the tab buttons under `tabs` and the panels under `content` in step, so
// that the selected tab's toggle is on and its panel (child i of content for tab i) is the only
// one shown.
class TabsController : public host::Component {
    HOST_TYPE(TabsController, host::Component)
  public:
    void UpdateState();
    // Fills `buttons` with every tab button on `tabs` and below, depth first (authoring aid).
    void UpdateButtons();

    void OnCreate() override;
    void OnStart() override;

    // Authored.
    host::Ref<host::SceneObject> tabs;
    host::Ref<host::SceneObject> content;  // at least as many children as there are buttons
    std::vector<host::Ref<TabButtonController>> buttons;
    int selectedIndex = 0;

  private:
    void Button_OnSelect(host::Object* sender, const host::EventArgs& args);
};
