/*
 * Connects marked methods to buttons through two static tables: marks by declaring type, and
 * listeners by handler and mark. Init and Dispose both run through Parse, which finds or makes the
 * listener for each mark, so they see the same one. Dispose looks each button up again by name,
 * which is why it needs the root that Init was given.
 */
#include "ui/menu/menu_handler.h"

#include "host/core/ref.h"
#include "host/ui/widgets/button.h"

namespace {

host::Button* FindButton(const host::Component& handler, host::SceneObject* root,
                         const ButtonHandlerAttribute& marker) {
    host::SceneObject& from = root ? *root : handler.Owner();
    host::SceneObject* object = from.FindChild(marker.ObjectName);
    return object ? object->Get<host::Button>() : nullptr;
}

// Index in the upper half, generation in the lower: 5 and 2 give 0x500000002. Handles that share
// an index but differ in generation get different keys.
uint64_t KeyOf(const host::Object& object) {
    return (uint64_t{object.Handle().index} << 32) | object.Handle().generation;
}

}  // namespace

std::map<const host::TypeInfo*, std::vector<std::unique_ptr<MenuHandler::Mark>>>&
MenuHandler::Marks() {
    // Built on the first call, so marks can be declared even during another file's static
    // initialisation.
    static std::map<const host::TypeInfo*, std::vector<std::unique_ptr<Mark>>> marks;
    return marks;
}

std::map<MenuHandler::ListenerKey, std::unique_ptr<MenuHandler::ClickListener>>&
MenuHandler::Listeners() {
    static std::map<ListenerKey, std::unique_ptr<ClickListener>> listeners;
    return listeners;
}

void MenuHandler::Declare(const host::TypeInfo& type, std::string objectName,
                          std::function<void(host::Component&)> invoke) {
    Marks()[&type].push_back(std::make_unique<Mark>(
        Mark{ButtonHandlerAttribute(std::move(objectName)), std::move(invoke)}));
}

void MenuHandler::Parse(
    host::Component& handler,
    const std::function<void(const ButtonHandlerAttribute&, ClickListener&, MethodKey)>& action) {
    // A base's mark has the same key for every derived class; the handler's part of the listener
    // key keeps objects apart.
    for (const host::TypeInfo* type = &handler.Type(); type; type = type->base) {
        auto marks = Marks().find(type);
        if (marks == Marks().end()) continue;
        for (const auto& mark : marks->second) {
            const MethodKey key = reinterpret_cast<MethodKey>(mark.get());
            // The first lookup inserts an empty entry, filled below; later calls get the same
            // listener, whose address serves as its identity on the button.
            auto& listener = Listeners()[{KeyOf(handler), key}];
            if (!listener) {
                // Guarded: a menu removed without Dispose is not called.
                listener = std::make_unique<ClickListener>(
                    [target = host::Ref<host::Component>(handler), invoke = mark->invoke] {
                        if (host::Component* menu = target.Get()) invoke(*menu);
                    });
            }
            action(mark->attribute, *listener, key);
        }
    }
}

void MenuHandler::Init(host::Component& handler, host::SceneObject* root) {
    Parse(handler, [&](const ButtonHandlerAttribute& marker, ClickListener& listener, MethodKey) {
        if (host::Button* button = FindButton(handler, root, marker)) {
            button->onClick.AddListener(&listener, listener);
        }
    });
}

void MenuHandler::Dispose(host::Component& handler, host::SceneObject* root) {
    const uint64_t handlerKey = KeyOf(handler);
    Parse(handler,
          [&](const ButtonHandlerAttribute& marker, ClickListener& listener, MethodKey key) {
              host::SceneObject& from = root ? *root : handler.Owner();
              host::SceneObject* object = from.FindChild(marker.ObjectName);
              if (!object) return;  // the entry stays, as Init bound nothing for it
              if (auto* button = object->Get<host::Button>())
                  button->onClick.RemoveListener(&listener);
              // Must follow RemoveListener, which uses the listener's address. Parse holds no
              // iterator into this table and does not touch the listener after the action, so
              // erasing here does not disturb its loop.
              Listeners().erase({handlerKey, key});
          });
}
