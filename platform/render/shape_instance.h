#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/core/math.h"

namespace zf {

struct SceneLights;

// What one shape of an instanced batch gives the lit programs: one element of their "Instances"
// block, read by gl_InstanceID. The layout is the block's (std140): change both together.
struct ShapeInstance {
    Vec4 rows[3];      // the model matrix's first three rows: the last is always (0, 0, 0, 1)
    Vec4 color;
    Vec4 sizeRepeats;  // metres per mesh unit (xyz), texture repeats per metre (w)
    Vec4 flags;        // two-sided, baked darkening, glows, how many point lights
    glm::ivec4 lights[2];  // the pass's point lights it is lit by (indices), the first flags.w of them

    // The instance of a shape drawn with `model` and lit by the pass's point lights of `set` (a bit
    // each; the first SceneLights::kMaxPerShape of them).
    static ShapeInstance of(const glm::mat4& model, Vec4 color, Vec4 sizeRepeats, Vec3 flags, std::uint32_t set);
};
static_assert(sizeof(ShapeInstance) == 8 * sizeof(Vec4), "the Instances block's element is 8 vectors");

// The instances one pass draws, laid out run by run so that each draw call binds its run with one
// call, refilled each pass; needs a current context.
class ShapeInstanceBuffer {
public:
    // Instances one draw call reads at most: the length of the shaders' array.
    static constexpr std::size_t kPerDraw = 64;
    // The uniform buffer binding point the lit programs' "Instances" block reads.
    static constexpr GLuint kBinding = 0;

    ShapeInstanceBuffer();
    ~ShapeInstanceBuffer();
    ShapeInstanceBuffer(const ShapeInstanceBuffer&) = delete;
    ShapeInstanceBuffer& operator=(const ShapeInstanceBuffer&) = delete;

    // Starts a new pass's contents.
    void clear() { data_.clear(); }
    // Appends a run of at most kPerDraw instances where a draw call can bind it; returns where.
    std::size_t append(const ShapeInstance* first, std::size_t count);
    // Hands what was appended to the driver. The store only ever grows: a fresh one each pass
    // would be memory mapped and faulted in anew every frame. A buffer serves one pass of a
    // frame, so no draw still reads what is overwritten.
    void upload();
    // Makes the run appended at `offset` the one the next draws read.
    void bind(std::size_t offset) const;

    // Where a run may start in a buffer of `used` bytes: the first offset from there that is a
    // multiple of both the driver's `alignment` and the instance's size.
    static std::size_t runStart(std::size_t used, std::size_t alignment);

private:
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;  // bytes the store holds
    std::size_t alignment_ = 256;  // where a bound range may start
    std::vector<ShapeInstance> data_;  // in units of instances; runs start on the alignment
};

}  // namespace zf
