#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace EntitySaveSystem::Util {

// FNV-1a, 64 bits: names a save's text in its event, so that a reader of the events can tell
// which save a stored document is. Not for security.
inline std::uint64_t Digest(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The digest as 16 lower-case hexadecimal digits.
inline std::string DigestText(std::uint64_t digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, digest >>= 4) text[static_cast<size_t>(i)] = kHex[digest & 15];
    return text;
}

}  // namespace EntitySaveSystem::Util
