#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "save/document/json_writer.h"
#include "save/document/saved_value.h"
#include "save/util/ordered_map.h"

namespace EntitySaveSystem {

// One saved entity's record: its values by key, in the order the keys were first set.
class SavedEntityData {
  public:
    Util::OrderedMap<SavedValue> data;

    bool HasKey(std::string_view key) const { return data.Contains(key); }

    template <SavedScalar T>
    void SetValue(std::string_view key, T value) {
        data.Set(key, SavedValue(std::move(value)));
    }
    void SetValue(std::string_view key, const char* value) { SetValue(key, std::string(value)); }

    // `_default` when the key is missing; a present key always wins, converted to T (see
    // ConvertSavedValue for the rules and the errors it raises).
    template <SavedScalar T>
    T GetValue(std::string_view key, T _default) const {
        const SavedValue* held = data.Find(key);
        return held ? ConvertSavedValue<T>(*held, key, std::move(_default)) : _default;
    }

    // Stores the JSON text of any value nlohmann can convert (its to_json), or "{}" when the
    // value converts to null.
    template <class T>
    void SetSerializedValue(std::string_view key, const T& value) {
        nlohmann::ordered_json json = value;
        SetValue<std::string>(key, json.is_null() ? std::string("{}") : Util::WriteJsonText(json));
    }

    // The string under the key parsed as JSON into a T (its from_json); `_default` when the
    // key is missing, holds no string, or holds an empty one. Text that is not valid JSON for
    // T raises nlohmann's error.
    template <class T>
    T GetSerializedValue(std::string_view key, T _default) const {
        const SavedValue* held = data.Find(key);
        const auto* text = held ? std::get_if<std::string>(held) : nullptr;
        if (!text || text->empty()) return _default;
        return nlohmann::ordered_json::parse(*text).template get<T>();
    }
};

}  // namespace EntitySaveSystem
