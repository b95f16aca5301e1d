// The save document reader on any bytes: it reads a document or raises DocumentError, and a
// document it read writes out as text that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "save/document/document_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace EntitySaveSystem;
    std::unique_ptr<SaveData> document;
    try {
        document = ReadDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const DocumentError&) {
        return 0;
    }
    if (!document) return 0;
    const std::string text = WriteDocument(*document);
    std::unique_ptr<SaveData> again;
    try {
        again = ReadDocument(text);
    } catch (const DocumentError& e) {
        std::fprintf(stderr, "a written document does not read back: %s\n%s\n", e.what(),
                     text.c_str());
        std::abort();
    }
    if (!again || WriteDocument(*again) != text) {
        std::fprintf(stderr, "a document changed on its way through the text:\n%s\n", text.c_str());
        std::abort();
    }
    return 0;
}
