#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// FORMAT of scene and template files (platform/scenes/README.md has examples).
//
//   {"name": "level1", "objects": [OBJECT, ...]}        name optional (defaults to the file stem)
//   OBJECT: {"id": "door", "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//            "parent": "house", "position": [x,y,z], "rotation": [x,y,z], "scale": [x,y,z],
//            "components": [{"type": "ClassName", "enabled": true, "fields": {"field": VALUE}}]}
//     Only "id" is required. Ids are unique in their file and made of letters, digits, "_", "-" and
//     "."; name defaults to the id; the transform is local to the parent (rotation in Euler degrees).
//   PLACEMENT (a template copied into the file):
//           {"id": "z1", "template": "zombie", "name": ..., "tag": ..., "layer": ..., "active": ...,
//            "parent": ..., "position": ..., "rotation": ..., "scale": ...,
//            "overrides": {"<template-local id>": {"ClassName": {"field": VALUE}}}}
//     The keys given replace those of the template's root (a root named in neither place takes
//     the placement's id, "z1"). The placed objects get the ids "z1" (the root) and
//     "z1/<local id>", so the file can point into each copy; placements nest ("z1/arm/hand").
//     Overrides name the first component of that class on the object and are applied after the
//     template's own values (outer placements last); their references are read in the placing file.
//   A template (content/templates/NAME.json) has the same form. Its FIRST object is the root and
//   has no parent; every other object without a parent goes under the root. Ids inside a template
//   are local: its references reach only objects of the same copy.
//
// Field VALUEs, by the field's type: bool, int (an integer in range), float (any number), string,
// Vec3 [x,y,z], Vec4 [x,y,z,w], object {"ref": ID} / {"template": NAME} / null, component
// {"ref": ID, "component": "ClassName"} / null ("component" may be left out: the first component
// of the field's own class is meant, else the object's only fitting one), audio clip, animation
// clip and texture by name (null: none), and arrays of those for list fields. {"template": NAME}
// loads that template once per scene as an inactive pattern under the scene's template holder,
// for spawning copies. A key repeated in any JSON object is an error.
namespace zf {

// One parsed JSON content file and the name its errors are reported under.
class SceneFile {
public:
    // Objects and arrays nested deeper than this are refused (the game's own files use under 12).
    static constexpr std::size_t kMaxDepth = 64;

    // Parses `text`; a syntax error throws SceneLoadError naming the line and column, nesting past
    // kMaxDepth names the JSON path where it goes too deep.
    static SceneFile parse(std::string displayName, std::string_view text);
    // Reads and parses a file; an unreadable file throws SceneLoadError naming `displayName`.
    static SceneFile read(const std::filesystem::path& file, std::string displayName);

    // The name errors use ("level1.json", "templates/zombie.json").
    const std::string& displayName() const { return displayName_; }
    const nlohmann::json& root() const { return *root_; }
    // Throws SceneLoadError for a place in this file.
    [[noreturn]] void fail(const std::string& path, const std::string& what) const;

private:
    SceneFile(std::string displayName, std::shared_ptr<const nlohmann::json> root);

    std::string displayName_;
    std::shared_ptr<const nlohmann::json> root_;
};

}  // namespace zf
