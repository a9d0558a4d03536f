/*
 * Keeps clips under their names and fills that table from built-in sounds, single WAV files or a
 * folder. Each route ends in add(), where a later clip replaces an earlier one of the same name,
 * so a file loaded after the built-in sounds can override one of them.
 */
#include "platform/audio/audio_clip_library.h"

#include <algorithm>

#include "platform/audio/builtin_sounds.h"
#include "platform/audio/wav_error.h"
#include "platform/audio/wav_reader.h"
#include "platform/core/log.h"

namespace zf {

AudioClipLibrary AudioClipLibrary::withBuiltinSounds() {
    AudioClipLibrary lib;
    for (const AudioClipPtr& clip : BuiltinSounds::all()) lib.add(clip);
    return lib;
}

AudioClipPtr AudioClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void AudioClipLibrary::add(AudioClipPtr clip) {
    if (!clip) return;
    std::string name = clip->name();
    clips_[std::move(name)] = std::move(clip);
}

AudioClipPtr AudioClipLibrary::loadFile(const std::filesystem::path& file) {
    // The stem is passed as the clip's name, "groan" for groan.wav. If reading throws, add() is
    // not reached and the table stays as it was.
    AudioClipPtr clip = WavReader::readFile(file, file.stem().string());
    add(clip);
    return clip;
}

std::vector<std::string> AudioClipLibrary::loadFolder(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        errors.push_back(folder.string() + ": sound folder not found");
        log::error(errors.back());
        return errors;
    }
    std::vector<std::filesystem::path> files;
    // The extension test is exact, so groan.WAV is skipped, and subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".wav") files.push_back(entry.path());
    // Sorted, so that which file wins a clash does not depend on the file system's order.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // A file that fails with WavError is recorded and the rest still load; other exceptions
        // leave the function.
        try {
            loadFile(file);
        } catch (const WavError& e) {
            errors.emplace_back(e.what());
            log::error(e.what());
        }
    }
    return errors;
}

std::vector<std::string> AudioClipLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace zf
