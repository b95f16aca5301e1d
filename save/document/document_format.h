#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "save/document/save_data.h"

namespace EntitySaveSystem {

// A stored text that is not valid JSON or does not have the document's shape.
class DocumentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The document's text: {"entities":{"<id>":{"data":{"<key>":<value>,...}},...}}, compact,
// in insertion order, values as Util's JSON writer writes them; a null record as null.
void WriteDocument(const SaveData& document, std::string& out);
std::string WriteDocument(const SaveData& document);

// Parses a document. Empty text (and the JSON literal null) is no document: nullptr. Members
// other than "entities" and "data" are ignored; a missing or null "entities" or "data" reads
// as empty; of two members with the same name the last one counts. Raises DocumentError for
// text that is not JSON or not of that shape.
std::unique_ptr<SaveData> ReadDocument(std::string_view text);

// How a save manager writes and reads its document type; specialised per document class.
template <class TSavedData>
struct DocumentFormat;

template <>
struct DocumentFormat<SaveData> {
    static std::string Write(const SaveData& document) { return WriteDocument(document); }
    // Appends to `out`, so that a buffer kept between saves is reused.
    static void Write(const SaveData& document, std::string& out) { WriteDocument(document, out); }
    static std::unique_ptr<SaveData> Read(std::string_view text) { return ReadDocument(text); }
};

}  // namespace EntitySaveSystem
