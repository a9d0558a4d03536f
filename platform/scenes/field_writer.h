#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scenes/error_site.h"

namespace zf {

class Component;
class FieldTargets;
class Registry;
class SceneObject;
struct FieldInfo;

// Sets component fields from their JSON values, checking each value against the field's type.
class FieldWriter {
public:
    // Resolves references through `targets` and reports at `site`; both must outlive the writer.
    FieldWriter(const Registry& registry, FieldTargets& targets, const ErrorSite& site)
        : registry_(registry), targets_(targets), site_(site) {}

    // Every entry of a "fields" object; an unknown field or a wrong value throws SceneLoadError
    // at its path, and fields before it may already be set (the scene is thrown away then).
    void writeAll(Component& component, const nlohmann::json& fields, const std::string& path) const;
    // One value; a wrong value throws SceneLoadError at `path` and leaves the field as it was.
    void write(Component& component, const FieldInfo& field, const nlohmann::json& value,
               const std::string& path) const;

private:
    // Throws "expected <the field's type>, got <value>".
    [[noreturn]] void expected(const FieldInfo& field, const nlohmann::json& value, const std::string& path) const;
    // {"ref": ID} / {"template": NAME} / null; throws on anything else or an unknown target.
    SceneObject* objectRef(const nlohmann::json& value, const std::string& path) const;
    // {"ref": ID, "component": CLASS} / null, the component chosen as scene_file.h describes.
    Component* componentRef(const FieldInfo& field, const nlohmann::json& value, const std::string& path) const;
    // The object an id names; throws for an unknown id.
    SceneObject& referenced(const nlohmann::json& ref, const std::string& path) const;

    const Registry& registry_;
    FieldTargets& targets_;
    const ErrorSite& site_;
};

}  // namespace zf
