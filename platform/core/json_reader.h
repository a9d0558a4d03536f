#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zf {

// The one way the game turns JSON text into a document, so every file it reads gets the same
// rules: a repeated key in an object is an error (the library would keep the last one without a
// word), a number past a double's range is an error at its JSON path (the library would abort the
// whole program with an uncaught exception), and nesting deeper than maxDepth is refused before the
// recursive steps after parsing could run out of stack. Throws JsonError naming `file`.
nlohmann::json parseJsonText(std::string_view text, const std::string& file, std::size_t maxDepth = 64);

}  // namespace zf
