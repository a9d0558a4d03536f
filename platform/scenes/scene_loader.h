#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/field_types.h"
#include "platform/scenes/scene_file.h"

namespace zf {

class Engine;
class Scene;

// Gives a template file by name: nullopt when there is no such template; a broken file throws
// SceneLoadError naming it.
using TemplateReader = std::function<std::optional<SceneFile>(const std::string& name)>;
// Gives an audio clip by name, or null when unknown.
using AudioClipResolver = std::function<AudioClipPtr(std::string_view name)>;

// Builds scenes from scene files (the format is described in scene_file.h), with component
// classes from the engine's registry. A load either returns a complete scene, whose creation
// and enable hooks ran once every field was set, or throws SceneLoadError and leaves nothing
// behind: the engine's current scene is never touched.
class SceneLoader {
public:
    // Without a template reader every placement or {"template": ...} is an error; without a clip
    // resolver every audio clip name is.
    explicit SceneLoader(Engine& engine, TemplateReader templates = {}, AudioClipResolver clips = {});

    // A new scene from `file`. The scene's name is the file's "name", else `sceneName`, else the
    // file's stem; a file whose "name" differs from a non-empty `sceneName` is an error.
    // With `finish` false the scene comes back with its construction open and no hook run yet;
    // Engine::setScene runs them once the scene is current.
    std::unique_ptr<Scene> load(const SceneFile& file, int buildIndex, const std::string& sceneName = {},
                                bool finish = true) const;
    // The same from JSON text; errors name the file as `displayName`.
    std::unique_ptr<Scene> loadText(std::string_view text, const std::string& displayName = "(text)",
                                    int buildIndex = 0) const;

    // A reader of DIR/NAME.json whose errors name the file as "templates/NAME.json". Names other
    // than letters, digits, "_", "-" and "." are never looked up, so no name leaves DIR.
    static TemplateReader templatesIn(std::filesystem::path dir);

private:
    Engine& engine_;
    TemplateReader templates_;
    AudioClipResolver clips_;
};

}  // namespace zf
