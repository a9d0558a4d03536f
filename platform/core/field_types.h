#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

// Value types that components expose to scene files. Assets are named; the asset's own module
// resolves the name when a scene is loaded.
namespace zf {

class SceneObject;
class Component;
class AudioClip;

// An animation clip, by name: the clip itself lives in the clip player of the model.
struct AnimClipRef {
    std::string name;
    bool operator==(const AnimClipRef&) const = default;
};

// A texture, sprite or GUI skin, by name.
struct TextureRef {
    std::string name;
    bool operator==(const TextureRef&) const = default;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

enum class FieldType {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Vec4,
    Object,
    Component,
    AudioClip,
    AnimClip,
    Texture,
    ObjectList,
    ComponentList,
    AudioClipList,
    AnimClipList,
    StringList,
    TextureList,
};

const char* fieldTypeName(FieldType type);

}  // namespace zf
