/*
 * Ties Execute to a button's click event between OnEnable and OnDisable, using the component
 * itself as the listener key.
 */
#include "ui/buttons/button_action.h"

#include "host/core/scene_object.h"
#include "host/ui/widgets/button.h"

HOST_DEFINE_TYPE(ButtonAction, "ButtonAction", [](auto& t) {
    t.Field("button", &ButtonAction::button);
    t.Method("Execute", &ButtonAction::Execute);
})

void ButtonAction::OnCreate() {
    Component::OnCreate();
    // Scene data is not validated by an authoring tool here, so the creation step does it.
    FindButton();
}

void ButtonAction::OnEnable() {
    Component::OnEnable();
    if (host::Button* target = button.Get()) {
        target->onClick.AddListener(this, [this] { Execute(); });
        listening_ = target;
    }
}

void ButtonAction::OnDisable() {
    Component::OnDisable();
    // Uses the remembered button, since the public field may have been reassigned while enabled; a
    // new button is listened to from the next enable.
    if (host::Button* target = listening_.Get()) target->onClick.RemoveListener(this);
    listening_ = nullptr;
}

void ButtonAction::OnValidate() {
    Component::OnValidate();
    FindButton();
}

void ButtonAction::FindButton() {
    // An authored button is kept; only an empty reference is filled.
    if (!button) button = Get<host::Button>();
}
