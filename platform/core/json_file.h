#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

namespace zf {

// A small JSON file of the game's own (settings, skins), read whole within the content size limit.
// Throws std::runtime_error "NAME: cannot be opened (why)" or JsonError (parseJsonText's rules),
// NAME being the file's name.
nlohmann::json readJsonFile(const std::filesystem::path& file);

}  // namespace zf
