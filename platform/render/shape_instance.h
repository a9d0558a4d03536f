#pragma once
#include <cstddef>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/core/math.h"

namespace zf {

// What one shape of an instanced batch gives the lit programs (attribute locations 3-12, one
// value per instance). The layout is the shader's: change both together.
struct ShapeInstance {
    glm::mat4 model;         // 3-6
    Vec3 normalX, normalY, normalZ;  // 7-9: the normal matrix's columns
    Vec4 color;              // 10
    Vec4 sizeRepeats;        // 11: metres per mesh unit (xyz), texture repeats per metre (w)
    Vec3 flags;              // 12: two-sided, baked darkening, glows
};

// A buffer of the instances one pass draws, refilled each pass; needs a current context.
class ShapeInstanceBuffer {
public:
    ShapeInstanceBuffer();
    ~ShapeInstanceBuffer();
    ShapeInstanceBuffer(const ShapeInstanceBuffer&) = delete;
    ShapeInstanceBuffer& operator=(const ShapeInstanceBuffer&) = delete;

    // Replaces the buffer's contents with `instances`. The store only ever grows: a fresh one
    // each pass would be memory mapped and faulted in anew every frame. A buffer serves one pass
    // of a frame, so no draw still reads what is overwritten.
    void upload(const std::vector<ShapeInstance>& instances);
    // Points the instance attributes of the bound vertex array at the instances from `first` on.
    void bindAttributes(std::size_t first) const;
    // Sets the instance attributes as constants, for a vertex array that has no instance arrays.
    static void setConstant(const ShapeInstance& instance);

private:
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;  // instances the store holds
};

}  // namespace zf
