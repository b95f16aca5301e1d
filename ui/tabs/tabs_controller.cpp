/*
 * Makes toggles and panels follow one shared index. Creation subscribes to the buttons, start
 * applies the authored index, and each later selection stores a new index and runs the same
 * update.
 */
#include "ui/tabs/tabs_controller.h"

#include "host/core/fields.h"
#include "host/core/transform.h"

HOST_DEFINE_TYPE(TabsController, "TabsController", [](auto& t) {
    t.Field("tabs", &TabsController::tabs);
    t.Field("content", &TabsController::content);
    t.Field("buttons", &TabsController::buttons);
    t.Field("selectedIndex", &TabsController::selectedIndex);
})

void TabsController::OnCreate() {
    Component::OnCreate();
    for (const auto& button : buttons) {
        if (button) button->OnSelect.Add(this, &TabsController::Button_OnSelect);
    }
}

void TabsController::OnStart() {
    Component::OnStart();
    UpdateState();
}

void TabsController::UpdateState() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        // With selectedIndex 1 and three buttons, passes 0 and 2 ask for off and pass 1 for on. An
        // index outside the list, such as -1, selects nothing.
        const bool selected = static_cast<int>(i) == selectedIndex;
        // Switching the selected toggle on reports its selection again; the nested update
        // finds the same index and changes nothing more.
        if (TabButtonController* button = buttons[i].Get()) button->SetIsOn(selected);
        if (content && i < content->ChildCount()) content->Child(i).SetActive(selected);
    }
}

void TabsController::UpdateButtons() {
    std::vector<TabButtonController*> found;
    if (tabs) tabs->GetAllInChildren(found);
    buttons.assign(found.begin(), found.end());
}

void TabsController::Button_OnSelect(host::Object* sender, const host::EventArgs&) {
    auto* button = dynamic_cast<TabButtonController*>(sender);
    if (!button) return;
    // The index is the button's place among its siblings, while UpdateState compares it with
    // places in the buttons list, so both orders must agree.
    selectedIndex = static_cast<int>(button->GetTransform().SiblingIndex());
    UpdateState();
}
