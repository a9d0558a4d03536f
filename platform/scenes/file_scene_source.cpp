#include "platform/scenes/file_scene_source.h"

#include "platform/audio/audio_clip_library.h"
#include "platform/scenes/scene_load_error.h"

namespace zf {

FileSceneSource::FileSceneSource(std::filesystem::path contentDir, AudioClipResolver clips)
    : contentDir_(std::move(contentDir)),
      clips_(std::move(clips)),
      table_(BuildTable::fromFile(SceneFile::read(contentDir_ / "scenes" / "build.json", "build.json"))) {}

std::unique_ptr<Scene> FileSceneSource::load(Engine& engine, int buildIndex) {
    if (buildIndex < 0 || buildIndex >= table_.count())
        throw SceneLoadError("build.json", "/scenes",
                             "no scene at build index " + std::to_string(buildIndex) + " (the table lists " +
                                 std::to_string(table_.count()) + ")");
    AudioClipResolver clips = clips_;
    if (!clips)
        if (const AudioClipLibrary* library = engine.find<AudioClipLibrary>())
            clips = [library](std::string_view name) { return library->find(name); };
    const std::string& file = table_.file(buildIndex);
    SceneLoader loader(engine, SceneLoader::templatesIn(contentDir_ / "templates"), std::move(clips));
    return loader.load(SceneFile::read(contentDir_ / "scenes" / file, file), buildIndex, table_.name(buildIndex),
                       /*finish=*/false);
}

}  // namespace zf
