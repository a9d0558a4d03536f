/*
 * Keeps clip sets and state machines in two maps, filled from JSON files or from code, and looks
 * them up by name. loadFolder calls loadFile for each file, which reads the text and passes it to
 * loadText, where the parsed result is stored. A later entry replaces an earlier one of the same
 * name.
 */
#include "platform/anim/animation_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/anim/animation_file_error.h"
#include "platform/anim/animation_file_reader.h"
#include "platform/core/file_reader.h"
#include "platform/core/log.h"

namespace zf {

void AnimationLibrary::loadFile(const std::filesystem::path& file) {
    std::string text;
    try {
        text = readFileLimited(file, kMaxContentFileBytes);
    } catch (const FileReadError& e) {
        // Rethrown as the type loadFolder catches, so an unreadable file is skipped just like a
        // malformed one.
        throw AnimationFileError(e.what());
    }
    loadText(text, file.string());
}

void AnimationLibrary::loadText(std::string_view text, const std::string& source) {
    AnimationFile parsed = AnimationFileReader::read(text, source);
    // Everything was read without error: only now does the library change.
    if (parsed.machine) machines_[parsed.machine->name] = parsed.machine;
    sets_[parsed.setName] = std::move(parsed.clips);
}

std::vector<std::string> AnimationLibrary::loadFolder(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        errors.push_back(folder.string() + ": animation folder not found");
        log::error(errors.back());
        return errors;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified. Sorting makes it repeatable which file wins when two define
    // the same name: the one with the last path.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        try {
            loadFile(file);
        } catch (const AnimationFileError& e) {
            errors.emplace_back(e.what());
            log::error(e.what());
        }
    }
    return errors;
}

void AnimationLibrary::addClipSet(std::string name, ClipSet clips) { sets_[std::move(name)] = std::move(clips); }

void AnimationLibrary::addStateMachine(std::shared_ptr<const StateMachineDef> machine) {
    if (!machine) return;
    machine->validate();
    // std::move is only a cast here, so the name is still read from a live pointer before the
    // assignment empties it.
    machines_[machine->name] = std::move(machine);
}

const ClipSet* AnimationLibrary::findClipSet(std::string_view name) const {
    auto it = sets_.find(name);
    // The pointer leads into the map, so replacing the set later changes what its holder sees.
    return it == sets_.end() ? nullptr : &it->second;
}

std::shared_ptr<const StateMachineDef> AnimationLibrary::findStateMachine(std::string_view name) const {
    auto it = machines_.find(name);
    return it == machines_.end() ? nullptr : it->second;
}

}  // namespace zf
