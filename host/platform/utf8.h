#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 as the stored files hold it: checks and repairs of text that came from outside.
namespace host::utf8 {

// Length of the well-formed UTF-8 sequence that starts at text[at], or 0 when the bytes there
// are not one. `*subpart` gets the length of the longest prefix that could have begun a
// well-formed sequence (at least 1), which is what one replacement character stands for.
size_t SequenceLength(std::string_view text, size_t at, size_t* subpart);

// True when every byte belongs to a well-formed sequence.
bool IsValid(std::string_view text);

// Appends the text with every ill-formed sequence replaced by U+FFFD (one per maximal
// subpart), so that what is written can always be read back as UTF-8.
void AppendValid(std::string& out, std::string_view text);

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace host::utf8
