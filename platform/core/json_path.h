#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// JSON pointers ("/objects/3/name") for naming places of a document in errors.
namespace zf {

// `path` extended by one object key, escaped as a JSON pointer ("~" as ~0, "/" as ~1).
std::string jsonPathKey(const std::string& path, std::string_view key);
// `path` extended by one array index.
std::string jsonPathIndex(const std::string& path, std::size_t index);

}  // namespace zf
