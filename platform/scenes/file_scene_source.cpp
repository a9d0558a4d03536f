/*
 * Loads a scene by build index: the index picks a table entry, the entry's file is read, and a
 * SceneLoader builds the scene from it. The table is read once, in the constructor, so a changed
 * build.json needs a new FileSceneSource. The index is checked before the table is asked for a
 * file.
 */
#include "platform/scenes/file_scene_source.h"

#include "platform/audio/audio_clip_library.h"
#include "platform/scenes/scene_load_error.h"

namespace zf {

// table_ is built from contentDir_, so contentDir_ must stay declared before it.
FileSceneSource::FileSceneSource(std::filesystem::path contentDir, AudioClipResolver clips)
    : contentDir_(std::move(contentDir)),
      clips_(std::move(clips)),
      table_(BuildTable::fromFile(SceneFile::read(contentDir_ / "scenes" / "build.json", "build.json"))) {}

std::unique_ptr<Scene> FileSceneSource::load(Engine& engine, int buildIndex) {
    if (buildIndex < 0 || buildIndex >= table_.count())
        throw SceneLoadError("build.json", "/scenes",
                             "no scene at build index " + std::to_string(buildIndex) + " (the table lists " +
                                 std::to_string(table_.count()) + ")");
    // Works on a copy, so an empty clips_ stays empty and each load asks the engine anew.
    AudioClipResolver clips = clips_;
    if (!clips)
        if (const AudioClipLibrary* library = engine.find<AudioClipLibrary>())
            clips = [library](std::string_view name) { return library->find(name); };
    const std::string& file = table_.file(buildIndex);
    SceneLoader loader(engine, SceneLoader::templatesIn(contentDir_ / "templates"), std::move(clips));
    std::optional<SceneFile> scene;
    try {
        scene = SceneFile::read(contentDir_ / "scenes" / file, file);
    } catch (const SceneLoadError& e) {
        // A file that is missing, a folder or too large is the table entry's fault: name the entry.
        if (!e.path().empty()) throw;
        throw SceneLoadError("build.json", "/scenes/" + std::to_string(buildIndex) + "/file",
                             "scene \"" + table_.name(buildIndex) + "\" names \"" + file + "\", which cannot be loaded: " +
                                 e.problem());
    }
    return loader.load(*scene, buildIndex, table_.name(buildIndex), /*finish=*/false);
}

}  // namespace zf
