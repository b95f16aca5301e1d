#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/object.h"
#include "host/core/per_frame_step.h"

namespace host {

using Json = nlohmann::ordered_json;
class LoadContext;

// One field that scene data may set: read from data, written by the debug dump.
struct FieldInfo {
    std::string name;
    std::function<void(Object&, const Json&, LoadContext&)> read;
    std::function<Json(const Object&)> write;
};

// What the engine knows of a component or data asset type: its full name (the one data uses),
// its base, its execution order, how to make one, and its authored fields.
class TypeInfo {
  public:
    std::string name;
    const TypeInfo* base = nullptr;
    int executionOrder = 0;
    std::function<std::unique_ptr<Object>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    // The C++ class it was declared for, and the per-frame steps that class overrides (for a
    // component of exactly that class; a subclass declared without its own type information
    // may override more).
    const std::type_info* cppType = nullptr;
    StepMask perFrameSteps = kAllPerFrameSteps;

    bool IsA(const TypeInfo& other) const;
    // Own fields and inherited ones, searched nearest first.
    const FieldInfo* FindField(std::string_view field) const;
    // Inherited fields first, then own.
    void ForEachField(const std::function<void(const FieldInfo&)>& visit) const;
};

namespace types {
void Register(const TypeInfo& type);
const TypeInfo* Find(std::string_view name);
}  // namespace types

// Methods that data may call (animation events, scene-event listeners, buttons), by name, for
// one argument list. Looked up on the target's type and then its bases.
template <class... Args>
class MethodTable {
  public:
    using Invoker = std::function<void(Object&, Args...)>;

    static void Add(const TypeInfo& type, std::string name, Invoker invoker) {
        Entries()[&type][std::move(name)] = std::move(invoker);
    }
    // Allocates nothing: animation events look methods up every time they fire.
    static const Invoker* Find(const TypeInfo& type, std::string_view name) {
        for (const TypeInfo* t = &type; t; t = t->base) {
            auto methods = Entries().find(t);
            if (methods == Entries().end()) continue;
            auto it = methods->second.find(name);
            if (it != methods->second.end()) return &it->second;
        }
        return nullptr;
    }

  private:
    using ByName = std::map<std::string, Invoker, std::less<>>;
    static std::map<const TypeInfo*, ByName>& Entries() {
        static std::map<const TypeInfo*, ByName> entries;
        return entries;
    }
};

template <class T, class = void>
struct FieldCodec;

// Declares a type's fields, execution order and callable methods, once, next to the class.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // The type being declared, for declarations kept beside it (as MethodTable keeps methods).
    const TypeInfo& Info() const { return info_; }

    TypeBuilder& Order(int executionOrder) {
        info_.executionOrder = executionOrder;
        return *this;
    }

    template <class Owner, class M>
    TypeBuilder& Field(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.fields.push_back(
            FieldInfo{std::move(name),
                      [member](Object& object, const Json& json, LoadContext& context) {
                          FieldCodec<M>::Read(json, static_cast<T&>(object).*member, context);
                      },
                      [member](const Object& object) {
                          return FieldCodec<M>::Write(static_cast<const T&>(object).*member);
                      }});
        return *this;
    }

    // A method that data may call; a value it returns is dropped. One that takes an
    // enumeration can also be called with its number, as data writes it.
    template <class Owner, class R, class... Args>
    TypeBuilder& Method(std::string name, R (Owner::*method)(Args...)) {
        static_assert(std::is_base_of_v<Owner, T>);
        if constexpr (sizeof...(Args) == 1 && (std::is_enum_v<std::decay_t<Args>> && ...)) {
            MethodTable<int>::Add(info_, name, [method](Object& target, int value) {
                (static_cast<T&>(target).*method)(static_cast<std::decay_t<Args>>(value)...);
            });
        }
        MethodTable<std::decay_t<Args>...>::Add(
            info_, std::move(name), [method](Object& target, std::decay_t<Args>... args) {
                (static_cast<T&>(target).*method)(args...);
            });
        return *this;
    }

  private:
    TypeInfo& info_;
};

template <class T, class Describe>
TypeInfo BuildType(std::string name, const TypeInfo* base, Describe describe) {
    TypeInfo info;
    info.name = std::move(name);
    info.base = base;
    info.cppType = &typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) info.perFrameSteps = StepProbe::Overridden<T>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
    }
    TypeBuilder<T> builder(info);
    describe(builder);
    return info;
}

inline void NoFields(auto&) {}

}  // namespace host

// Inside a class: declares its type information. `BaseType` is the class it derives from.
#define HOST_TYPE(ClassName, BaseType)              \
  public:                                           \
    using HostBase = BaseType;                      \
    friend struct ::host::StepProbe;                \
    static const ::host::TypeInfo& StaticType();    \
    const ::host::TypeInfo& Type() const override { \
        return StaticType();                        \
    }                                               \
                                                    \
  private:

#define HOST_CONCAT_INNER(a, b) a##b
#define HOST_CONCAT(a, b) HOST_CONCAT_INNER(a, b)

// In one .cpp, at the class's namespace: defines and registers the type information.
// The last argument is a callable taking a TypeBuilder<ClassName>& (or ::host::NoFields).
#define HOST_DEFINE_TYPE(ClassName, FullName, ...)                                    \
    const ::host::TypeInfo& ClassName::StaticType() {                                 \
        static const ::host::TypeInfo info = ::host::BuildType<ClassName>(            \
            FullName, &HostBase::StaticType(),                                        \
            [](::host::TypeBuilder<ClassName>& builder) { (__VA_ARGS__)(builder); }); \
        return info;                                                                  \
    }                                                                                 \
    [[maybe_unused]] static const bool HOST_CONCAT(host_type_registered_, __LINE__) = \
        (::host::types::Register(ClassName::StaticType()), true);

// For class templates whose instances need their own type information (defined inline).
#define HOST_TYPE_INLINE(ClassName, BaseType, FullName, ...)                          \
  public:                                                                             \
    using HostBase = BaseType;                                                        \
    friend struct ::host::StepProbe;                                                  \
    static const ::host::TypeInfo& StaticType() {                                     \
        static const ::host::TypeInfo info = ::host::BuildType<ClassName>(            \
            FullName, &HostBase::StaticType(),                                        \
            [](::host::TypeBuilder<ClassName>& builder) { (__VA_ARGS__)(builder); }); \
        return info;                                                                  \
    }                                                                                 \
    const ::host::TypeInfo& Type() const override {                                   \
        return StaticType();                                                          \
    }                                                                                 \
                                                                                      \
  private:

// The field codecs that TypeBuilder::Field needs, so that declaring a type needs this header only.
#include "host/core/fields.h"  // IWYU pragma: export
