#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/core/ref.h"
#include "host/core/type_info.h"

namespace host {

class SceneObject;
class DataAsset;

// What reading authored fields needs besides the value: references are written as paths and
// resolved once the whole tree (scene or template) exists.
class LoadContext {
  public:
    explicit LoadContext(SceneObject* root = nullptr) : root_(root) {}

    // A path is "Root/Child" from the scene's roots, or "./Child" from the loaded tree's root.
    SceneObject* ResolvePath(const std::string& path) const;
    void Defer(std::function<void()> resolve) { deferred_.push_back(std::move(resolve)); }
    void ResolveDeferred();
    void SetRoot(SceneObject* root) { root_ = root; }
    // Errors of authored data: logged once each when the load ends.
    void Problem(std::string text) { problems_.push_back(std::move(text)); }
    const std::vector<std::string>& Problems() const { return problems_; }

  private:
    SceneObject* root_;
    std::vector<std::function<void()>> deferred_;
    std::vector<std::string> problems_;
};

// Resolves a reference read from data into a typed target (see fields.cpp).
Object* ResolveReference(SceneObject* object, const TypeInfo* wanted);
Object* LoadAssetReference(const std::string& name);
std::string ReferencePath(const Object* target);
// A reference as data reads it back: a path, {"asset": name}, or null.
Json WriteReference(const Object* target);

// A number as T. One that T cannot hold is out of range, never wrapped or undefined; a
// fractional number for an integer is cut towards zero.
template <class T>
requires std::is_arithmetic_v<T> T ReadNumber(const Json& json) {
    if constexpr (std::is_same_v<T, bool>) {
        return json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned()) {
            if (std::in_range<T>(json.get<uint64_t>())) return static_cast<T>(json.get<uint64_t>());
        } else if (json.is_number_integer()) {
            if (std::in_range<T>(json.get<int64_t>())) return static_cast<T>(json.get<int64_t>());
        } else if (json.is_number_float()) {
            const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double low = std::is_signed_v<T> ? -high : 0.0;
            const double number = json.get<double>();
            if (number > low - 1.0 && number < high) return static_cast<T>(number);
        } else {
            return json.get<T>();  // raises the type error
        }
    } else {
        const double number = json.get<double>();
        if (!std::isfinite(number) || std::abs(number) <= std::numeric_limits<T>::max())
            return static_cast<T>(number);
    }
    throw std::out_of_range(json.dump() + " is out of range");
}

template <class T>
requires std::is_arithmetic_v<T>
struct FieldCodec<T> {
    static void Read(const Json& json, T& value, LoadContext&) { value = ReadNumber<T>(json); }
    static Json Write(const T& value) { return value; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& json, std::string& value, LoadContext&) {
        value = json.get<std::string>();
    }
    static Json Write(const std::string& value) { return value; }
};

template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
    static void Read(const Json& json, T& value, LoadContext&) {
        value = static_cast<T>(ReadNumber<std::underlying_type_t<T>>(json));
    }
    static Json Write(const T& value) { return static_cast<std::underlying_type_t<T>>(value); }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& json, V& value, LoadContext&) {
        for (int i = 0; i < N; ++i) value[i] = ReadNumber<float>(json.at(static_cast<size_t>(i)));
    }
    static Json Write(const V& value) {
        Json out = Json::array();
        for (int i = 0; i < N; ++i) out.push_back(value[i]);
        return out;
    }
};

glm::quat EulerRotation(const glm::vec3& degrees);

// Three numbers are Euler angles in degrees; four are x, y, z, w.
template <>
struct FieldCodec<glm::quat> {
    static void Read(const Json& json, glm::quat& value, LoadContext&) {
        const auto at = [&](size_t i) { return ReadNumber<float>(json.at(i)); };
        if (json.is_array() && json.size() == 3) {
            value = EulerRotation({at(0), at(1), at(2)});
        } else {
            value = glm::quat(at(3), at(0), at(1), at(2));
        }
    }
    static Json Write(const glm::quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& json, std::vector<T>& value, LoadContext& context) {
        value.clear();
        value.resize(json.size());
        for (size_t i = 0; i < json.size(); ++i) FieldCodec<T>::Read(json[i], value[i], context);
    }
    static Json Write(const std::vector<T>& value) {
        Json out = Json::array();
        for (const T& v : value) out.push_back(FieldCodec<T>::Write(v));
        return out;
    }
};

// A reference: a path string to an object in the scene (or template), whose component of the
// field's type is taken; or {"asset": name} for a data asset; or null.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& json, Ref<T>& value, LoadContext& context) {
        value = nullptr;
        if (json.is_null()) return;
        if (json.is_object() && json.contains("asset")) {
            const std::string name = json["asset"].get<std::string>();
            if (auto* asset = dynamic_cast<T*>(LoadAssetReference(name))) {
                value = asset;
            } else {
                context.Problem("no data asset \"" + name + "\" of the field's type");
            }
            return;
        }
        const std::string path = json.get<std::string>();
        context.Defer([&value, path, &context] {
            SceneObject* object = context.ResolvePath(path);
            Object* target = ResolveReference(object, &TypeOf());
            value = dynamic_cast<T*>(target);
            if (!value)
                context.Problem("reference \"" + path + "\" reaches nothing of the field's type");
        });
    }
    static Json Write(const Ref<T>& value) { return WriteReference(value.Get()); }

  private:
    static const TypeInfo& TypeOf() { return T::StaticType(); }
};

}  // namespace host
