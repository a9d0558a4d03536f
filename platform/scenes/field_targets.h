#pragma once
#include <string>

#include "platform/core/field_types.h"

namespace zf {

class SceneObject;

// What the field values of one file copy are resolved against while its scene is being built.
class FieldTargets {
public:
    virtual ~FieldTargets() = default;
    // The object a reference id names from where the value is written, or null when unknown.
    virtual SceneObject* object(const std::string& id) = 0;
    // The root of the scene's held pattern of a template, loaded on first use; null when there is
    // no such template. A broken template file throws SceneLoadError naming that file.
    virtual SceneObject* templateRoot(const std::string& name) = 0;
    // An audio clip by name, or null when unknown.
    virtual AudioClipPtr clip(const std::string& name) = 0;
};

}  // namespace zf
