#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zf {

// True when text is well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate,
// nothing above U+10FFFF. Text that fails this cannot be written as JSON or stored as SQLite text.
bool isValidUtf8(std::string_view text);

// The byte offset of the first malformed sequence, or text.size() when there is none.
std::size_t firstInvalidUtf8(std::string_view text);

// text with each byte of a malformed sequence replaced by U+FFFD, for messages that quote input.
std::string toValidUtf8(std::string_view text);

// toValidUtf8(text) with every control character (below 0x20, and 0x7f) written as \xHH, for
// messages that quote input: a NUL would cut the message where it is printed, a newline or an
// escape sequence would forge lines or colours in a terminal.
std::string printableText(std::string_view text);

}  // namespace zf
