#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace EntitySaveSystem::Util {

// Length of the well-formed UTF-8 sequence that starts at text[at], or 0 when the bytes there
// are not one. `*subpart` gets the length of the longest prefix that could have begun a
// well-formed sequence (at least 1), which is what one replacement character stands for.
size_t Utf8SequenceLength(std::string_view text, size_t at, size_t* subpart);

// Appends the text with every ill-formed sequence replaced by U+FFFD (one per maximal
// subpart), so that what is written can always be read back as UTF-8.
void AppendValidUtf8(std::string& out, std::string_view text);

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace EntitySaveSystem::Util
