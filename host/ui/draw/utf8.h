#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at `at`, moving `at` past it. A byte that does not start a valid,
// shortest-form sequence reads as U+FFFD and is skipped alone, so bad text still shows.
uint32_t NextCodepoint(std::string_view text, size_t& at);
void AppendUtf8(std::string& text, uint32_t codepoint);

}  // namespace host
