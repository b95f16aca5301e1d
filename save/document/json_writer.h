#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "save/document/saved_value.h"

// The pieces of the document's JSON text, appended to a string. The rules:
//  - integers in decimal;
//  - floats and doubles as the shortest text that reads back to the same value, with ".0"
//    appended when that text would look whole (100 → 100.0); values that JSON cannot hold
//    (NaN, infinities) as null;
//  - strings with the standard escapes (\" \\ \b \f \n \r \t, \u00XX for the other control
//    characters), other characters as UTF-8, ill-formed UTF-8 replaced by U+FFFD so that the
//    text always reads back;
//  - no whitespace between tokens.
namespace EntitySaveSystem::Util {

void AppendInteger(std::string& out, std::int64_t value);
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);
void AppendString(std::string& out, std::string_view text);
void AppendJson(std::string& out, const nlohmann::ordered_json& value);
void AppendSavedValue(std::string& out, const SavedValue& value);

std::string WriteJsonText(const nlohmann::ordered_json& value);

}  // namespace EntitySaveSystem::Util
