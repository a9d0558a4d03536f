#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/scenes/build_table.h"
#include "platform/scenes/scene_loader.h"

namespace zf {

// Scenes from a content folder: CONTENT/scenes/build.json lists them, CONTENT/scenes/FILE holds
// each, CONTENT/templates/NAME.json the templates they place. Files are read on every load, so
// an edited file is picked up by the next load.
class FileSceneSource : public SceneSource {
public:
    // Reads the build table now; a missing or broken table throws SceneLoadError. Audio clips are
    // resolved through `clips`, or when it is empty through the engine's AudioClipLibrary service
    // (none provided: every clip name is an error).
    explicit FileSceneSource(std::filesystem::path contentDir, AudioClipResolver clips = {});

    // A new scene with its construction still open (the engine runs its hooks once it is current);
    // a broken or missing file, or an index outside the table, throws SceneLoadError.
    std::unique_ptr<Scene> load(Engine& engine, int buildIndex) override;
    int sceneCount() const override { return table_.count(); }
    std::optional<int> indexOf(const std::string& name) const override { return table_.indexOf(name); }

    const BuildTable& table() const { return table_; }

private:
    std::filesystem::path contentDir_;
    AudioClipResolver clips_;
    BuildTable table_;
};

}  // namespace zf
