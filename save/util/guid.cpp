/*
 * Draws 128 bits from one shared generator, overwrites the version and variant bits and prints the
 * bytes as hexadecimal.
 */
#include "save/util/guid.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <random>

namespace EntitySaveSystem::Util {

std::string NewGuid() {
    static std::mutex mutex;
    // Seeded once, on the first call; the language makes concurrent first calls wait.
    static std::mt19937_64 random = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::array<std::uint8_t, 16> bytes;
    {
        // Only the draws touch shared state, so the formatting runs unlocked.
        std::lock_guard lock(mutex);
        for (size_t i = 0; i < bytes.size(); i += 8) {
            std::uint64_t word = random();
            for (size_t b = 0; b < 8; ++b)
                bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
        }
    }
    // Keeps the low four bits: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens follow 8, 12, 16 and 20 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0xF]);
    }
    return text;
}

}  // namespace EntitySaveSystem::Util
