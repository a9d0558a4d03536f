/*
 * Loads JSON content files: read fetches the bytes and hands them to parse, and each turns the
 * core reader's error into a SceneLoadError, so callers get one error type that names the file.
 */
#include "platform/scenes/scene_file.h"

#include <nlohmann/json.hpp>

#include "platform/core/file_reader.h"
#include "platform/core/json_error.h"
#include "platform/core/json_reader.h"
#include "platform/scenes/scene_load_error.h"

namespace zf {

SceneFile::SceneFile(std::string displayName, std::shared_ptr<const nlohmann::json> root)
    : displayName_(std::move(displayName)), root_(std::move(root)) {}

SceneFile SceneFile::parse(std::string displayName, std::string_view text) {
    try {
        auto root = std::make_shared<const nlohmann::json>(parseJsonText(text, displayName, kMaxDepth));
        return SceneFile(std::move(displayName), std::move(root));
    } catch (const JsonError& e) {
        // The name is still intact here, because JsonError comes from parseJsonText, before the
        // move into SceneFile.
        throw SceneLoadError(std::move(displayName), e.place(), e.problem());
    }
}

SceneFile SceneFile::read(const std::filesystem::path& file, std::string displayName) {
    std::string bytes;
    try {
        bytes = readFileLimited(file, kMaxContentFileBytes);
    } catch (const FileReadError& e) {
        // The empty path means the error concerns the whole file.
        throw SceneLoadError(std::move(displayName), "", e.what());
    }
    return parse(std::move(displayName), bytes);
}

void SceneFile::fail(const std::string& path, const std::string& what) const {
    throw SceneLoadError(displayName_, path, what);
}

}  // namespace zf
