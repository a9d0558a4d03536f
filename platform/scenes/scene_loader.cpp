/*
 * Builds a Scene from a parsed scene file or from JSON text, and makes a reader for template files
 * kept in one directory. Text is parsed first and then takes the same path as a file, ending in a
 * SceneBuilder made for that one load.
 */
#include "platform/scenes/scene_loader.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/scenes/scene_builder.h"

namespace zf {

SceneLoader::SceneLoader(Engine& engine, TemplateReader templates, AudioClipResolver clips)
    : engine_(engine), templates_(std::move(templates)), clips_(std::move(clips)) {}

std::unique_ptr<Scene> SceneLoader::load(const SceneFile& file, int buildIndex, const std::string& sceneName,
                                         bool finish) const {
    SceneBuilder builder(engine_, templates_, clips_);
    return builder.build(file, buildIndex, sceneName, finish);
}

std::unique_ptr<Scene> SceneLoader::loadText(std::string_view text, const std::string& displayName,
                                             int buildIndex) const {
    return load(SceneFile::parse(displayName, text), buildIndex);
}

TemplateReader SceneLoader::templatesIn(std::filesystem::path dir) {
    // The reader owns its copy of the directory path, so it can outlive the caller's.
    return [dir = std::move(dir)](const std::string& name) -> std::optional<SceneFile> {
        // "../menu" is refused for its slash; "zombie.v2" passes and becomes zombie.v2.json.
        bool plain = !name.empty() && name != "." && name != ".." &&
                     std::all_of(name.begin(), name.end(), [](char c) {
                         return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '_' || c == '-' || c == '.';
                     });
        if (!plain) return std::nullopt;
        const std::filesystem::path file = dir / (name + ".json");
        // With the error code, a failed lookup counts as no such template instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
        return SceneFile::read(file, "templates/" + name + ".json");
    };
}

}  // namespace zf
