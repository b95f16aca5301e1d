#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    // A record collected in the same key order as the last time finds each value in place and
    // of its type, and takes the new one there: what a collection runs for a value is then a
    // comparison and a store, and the rest is out of line.
    template <SavedScalar T>
    void SetValue(std::string_view key, T value) {
        if (SavedValue* held = data.NextToSet(key)) {
            if (T* same = std::get_if<T>(held)) {
                *same = std::move(value);
                return;
            }
        }
        SetAnyway(key, std::move(value));
    }
    void SetValue(std::string_view key, const char* value) { SetValue(key, std::string(value)); }

    // `_default` when the key is missing; a present key always wins, converted to T (see
    // ConvertSavedValue). A value with no reading as a T gives `_default` too, and the problem
    // is kept for TakeReadProblems: one bad value must not stop the others from loading.
    template <SavedScalar T>
    T GetValue(std::string_view key, T _default) const {
        const SavedValue* held = data.Find(key);
        if (!held) return _default;
        Conversion<T> read = ConvertSavedValue<T>(*held, key, std::move(_default));
        if (!read.problem.empty()) readProblems_.push_back(std::move(read.problem));
        return std::move(read.value);
    }

    // The problems of the values read since the last call, for the loader to report.
    std::vector<std::string> TakeReadProblems() const { return std::exchange(readProblems_, {}); }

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

  private:
    template <SavedScalar T>
    [[gnu::noinline]] void SetAnyway(std::string_view key, T value) {
        data.Set(key, SavedValue(std::move(value)));
    }

    // Written by the main thread only, as the records are read (the background thread reads
    // `data` alone).
    mutable std::vector<std::string> readProblems_;
};

}  // namespace EntitySaveSystem
