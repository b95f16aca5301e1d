#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/object.h"
#include "host/core/scene_object.h"
#include "host/core/type_info.h"

// Marks a menu method as the handler of the button on the object at ObjectName (a child's
// name, or a "a/b" path) below the menu's root.
struct ButtonHandlerAttribute {
    explicit ButtonHandlerAttribute(std::string objectName) : ObjectName(std::move(objectName)) {}
    std::string ObjectName;
};

// Binds a menu component's marked methods to the buttons of its menu by name, and unbinds
// them again. A class marks its methods in its type declaration:
//
//   HOST_DEFINE_TYPE(PauseMenu, "PauseMenu", [](auto& t) {
//       MenuHandler::ButtonHandler(t, "Buttons/Resume", &PauseMenu::Resume);
//   })
//
// and a menu of a derived class gets the marks of its bases too.
//
// Listeners are kept per menu object and method: two menus of one class, each with its own
// buttons, call their own methods, and Dispose removes exactly the listeners Init added.
class MenuHandler {
  public:
    // What identifies a marked method: the same for every object of the class.
    using MethodKey = uintptr_t;
    using ClickListener = std::function<void()>;

    template <class T, class Owner>
    static void ButtonHandler(host::TypeBuilder<T>& type, std::string objectName,
                              void (Owner::*method)()) {
        static_assert(std::is_base_of_v<Owner, T>);
        Declare(type.Info(), std::move(objectName),
                [method](host::Component& handler) { (static_cast<T&>(handler).*method)(); });
    }
    template <class T>
    static void ButtonHandler(host::TypeBuilder<T>& type, std::string objectName,
                              void (*method)()) {
        Declare(type.Info(), std::move(objectName), [method](host::Component&) { method(); });
    }

    // Adds a listener calling each marked method of `handler` to the button found at the
    // mark's name below `root` (the handler's own object when root is null).
    static void Init(host::Component& handler, host::SceneObject* root = nullptr);
    // Removes the listeners that Init with the same arguments added.
    static void Dispose(host::Component& handler, host::SceneObject* root = nullptr);
    // Calls `action` for each marked method of the handler's class (its own marks first, then
    // its bases'), with the listener kept for this handler and that method.
    static void Parse(host::Component& handler,
                      const std::function<void(const ButtonHandlerAttribute&, ClickListener&,
                                               MethodKey)>& action);

    // Listeners kept right now (added by Init or Parse, not yet dropped by Dispose).
    static size_t ListenerCount() { return Listeners().size(); }

  private:
    struct Mark {
        ButtonHandlerAttribute attribute;
        std::function<void(host::Component&)> invoke;
    };
    using ListenerKey = std::pair<uint64_t, MethodKey>;  // handler object, method

    static void Declare(const host::TypeInfo& type, std::string objectName,
                        std::function<void(host::Component&)> invoke);
    // Marks by declaring type; each list only grows, so a mark's address is its key.
    static std::map<const host::TypeInfo*, std::vector<std::unique_ptr<Mark>>>& Marks();
    static std::map<ListenerKey, std::unique_ptr<ClickListener>>& Listeners();
};
