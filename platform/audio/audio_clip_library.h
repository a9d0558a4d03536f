#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zf {

// The clips the game can name (a service the app provides to the engine): the sounds the
// project synthesises itself, plus WAV files loaded from a folder. Names are what scene files use.
class AudioClipLibrary {
public:
    // An empty library.
    AudioClipLibrary() = default;

    // A library holding every built-in sound ("zombie_groan1".."3", "zombie_attack", "hurt1".."3",
    // "player_death", "footstep1".."2", "shot", "explosion", "door_loop", "door_start",
    // "door_stop", "click", "pickup"). They are synthesised once per process and shared.
    static AudioClipLibrary withBuiltinSounds();

    // The clip of that name, or null when unknown.
    AudioClipPtr find(std::string_view name) const;
    // Adds a clip under its own name, replacing a clip of the same name. A null clip is ignored.
    void add(AudioClipPtr clip);

    // Reads one WAV file (16-bit PCM, mono or stereo) and adds it under the file's stem.
    // Throws WavError naming the file and the problem; the library is unchanged then.
    AudioClipPtr loadFile(const std::filesystem::path& file);
    // Loads every *.wav directly in `folder` (a file of the same stem replaces a built-in sound).
    // A broken file is skipped with one logged error; the returned list holds those errors.
    // A missing folder is one error and loads nothing.
    std::vector<std::string> loadFolder(const std::filesystem::path& folder);

    // Every clip name, sorted.
    std::vector<std::string> names() const;
    // How many clips it holds.
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace zf
