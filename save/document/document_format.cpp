/*
 * Turns a save document into compact JSON text and back. Writing walks the records in the
 * document's order and appends everything to one string. Reading parses the text into a complete
 * JSON tree first, then checks the shape level by level on the way down and moves the values out
 * into the records, so the tree is used up by it. Bad syntax and a wrong shape both reach the
 * caller as a DocumentError.
 */
#include "save/document/document_format.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "save/document/json_writer.h"

namespace EntitySaveSystem {
namespace {

using Json = nlohmann::ordered_json;

void WriteRecord(const SavedEntityData& record, std::string& out) {
    out += R"({"data":{)";
    bool first = true;
    for (const auto& [key, value] : record.data) {
        if (!first) out.push_back(',');
        first = false;
        Util::AppendString(out, key);
        out.push_back(':');
        Util::AppendSavedValue(out, value);
    }
    out += "}}";
}

// For {"entities":[]} the message reads: save document: "entities" is array, not an object.
[[noreturn]] void ThrowShape(const std::string& where, const Json& value) {
    throw DocumentError("save document: " + where + " is " + value.type_name() +
                        ", not an object");
}

// Takes the value out of the parsed text: the JSON types the game reads become plain
// slots, anything else stays JSON and is written back as it was.
SavedValue TakeValue(Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return nullptr;
        case Json::value_t::boolean: return json.get<bool>();
        case Json::value_t::number_integer: return json.get<std::int64_t>();
        // The parser reports an integer without a minus sign as unsigned, so a plain 5 comes
        // through here and becomes a signed slot. 9223372036854775807 still fits;
        // 9223372036854775808 would turn negative in the cast, so it stays JSON.
        case Json::value_t::number_unsigned: {
            auto number = json.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return static_cast<std::int64_t>(number);
            }
            return std::move(json);
        }
        case Json::value_t::number_float: return json.get<double>();
        case Json::value_t::string: return std::move(json.get_ref<std::string&>());
        default: return std::move(json);
    }
}

std::shared_ptr<SavedEntityData> TakeRecord(const std::string& id, Json& json) {
    // A null pointer keeps a stored null apart from a record without data: the first is written as
    // null again, the second as {"data":{}}.
    if (json.is_null()) return nullptr;
    if (!json.is_object()) ThrowShape("the record \"" + id + "\"", json);
    auto record = std::make_shared<SavedEntityData>();
    auto data = json.find("data");
    if (data == json.end() || data->is_null()) return record;
    if (!data->is_object()) ThrowShape("\"data\" of the record \"" + id + "\"", *data);
    record->data.reserve(data->size());
    for (auto& [key, value] : data->items()) record->data.Set(key, TakeValue(value));
    return record;
}

}  // namespace

void WriteDocument(const SaveData& document, std::string& out) {
    out += R"({"entities":{)";
    bool first = true;
    for (const auto& [id, record] : document.entities) {
        if (!first) out.push_back(',');
        first = false;
        Util::AppendString(out, id);
        out.push_back(':');
        if (record) {
            WriteRecord(*record, out);
        } else {
            out += "null";
        }
    }
    out += "}}";
}

std::string WriteDocument(const SaveData& document) {
    std::string out;
    WriteDocument(document, out);
    return out;
}

std::unique_ptr<SaveData> ReadDocument(std::string_view text) {
    // The parser would reject an empty text as a syntax error, so it is answered before parsing.
    if (text.empty()) return nullptr;
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& error) {
        throw DocumentError(std::string("save document: ") + error.what());
    }
    if (json.is_null()) return nullptr;
    if (!json.is_object()) ThrowShape("the text", json);

    // From here on the caller gets a document, even an empty one: {} gives no records, but not
    // nullptr.
    auto document = std::make_unique<SaveData>();
    auto entities = json.find("entities");
    if (entities == json.end() || entities->is_null()) return document;
    if (!entities->is_object()) ThrowShape("\"entities\"", *entities);
    document->entities.reserve(entities->size());
    for (auto& [id, record] : entities->items()) {
        document->entities.Set(id, TakeRecord(id, record));
    }
    return document;
}

}  // namespace EntitySaveSystem
