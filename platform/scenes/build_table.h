#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenes/scene_file.h"

namespace zf {

// The build-index table (content/scenes/build.json):
//   {"scenes": [{"name": "menu", "file": "menu.json"}, ...]}
// A scene's build index is its place in the list: 0 main menu, 1 level select, 2..6 levels 1..5,
// then the arena. Names are unique; files are relative to the scenes folder.
class BuildTable {
public:
    // Checks the whole table; a wrong entry throws SceneLoadError naming its JSON path.
    static BuildTable fromFile(const SceneFile& file);

    int count() const { return static_cast<int>(entries_.size()); }
    // The scene name and file at `index`; throws std::out_of_range outside 0..count()-1.
    const std::string& name(int index) const { return entries_.at(static_cast<std::size_t>(index)).name; }
    const std::string& file(int index) const { return entries_.at(static_cast<std::size_t>(index)).file; }
    // The build index of a scene name, if listed.
    std::optional<int> indexOf(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        std::string file;
    };
    std::vector<Entry> entries_;
};

}  // namespace zf
