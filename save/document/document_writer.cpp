/*
 * Writes a save document as compact JSON in a single pass, with no tree in between. The document's
 * writer puts down the ids and leaves each record's body to WriteRecord; escaping and number
 * formats come from the JSON writer's append functions.
 */
#include "save/document/document_format.h"

#include "save/document/json_writer.h"

namespace EntitySaveSystem {
namespace {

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

}  // namespace

// Only appends: whatever `out` holds already stays in front, so a caller that reuses a buffer
// clears it first.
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

}  // namespace EntitySaveSystem
