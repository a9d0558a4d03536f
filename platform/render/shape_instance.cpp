/*
 * Packs the data of shape instances and streams it through one uniform buffer. Runs of instances
 * are first appended on the CPU, each answering with its byte offset; one upload then sends them
 * all, and binding an offset points the uniform block at that run. Binding therefore has to follow
 * the upload.
 */
#include "platform/render/shape_instance.h"

#include <algorithm>

#include <glm/gtc/matrix_access.hpp>

#include "platform/render/scene_lights.h"

namespace zf {

namespace {

// The whole block, which a bound range must cover even when the run is shorter.
constexpr std::size_t kBlockBytes = ShapeInstanceBuffer::kPerDraw * sizeof(ShapeInstance);

}  // namespace

// Only the matrix's top three rows are kept, since an affine one ends in 0 0 0 1. The light bits
// become indices, four to a vector: a set of 9 stores 0 and 3, and the last flag holds the count
// 2, telling real entries from the zeros left over.
ShapeInstance ShapeInstance::of(const glm::mat4& model, Vec4 color, Vec4 sizeRepeats, Vec3 flags, std::uint32_t set) {
    ShapeInstance s{};
    for (int r = 0; r < 3; ++r) s.rows[r] = glm::row(model, r);
    s.color = color;
    s.sizeRepeats = sizeRepeats;
    int n = 0;
    for (int i = 0; i < 32 && n < SceneLights::kMaxPerShape; ++i)
        if ((set >> i) & 1u) {
            s.lights[n / 4][n % 4] = i;
            ++n;
        }
    s.flags = Vec4(flags, static_cast<float>(n));
    return s;
}

ShapeInstanceBuffer::ShapeInstanceBuffer() {
    glGenBuffers(1, &buffer_);
    GLint alignment = 0;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    if (alignment > 0) alignment_ = static_cast<std::size_t>(alignment);
}

ShapeInstanceBuffer::~ShapeInstanceBuffer() { glDeleteBuffers(1, &buffer_); }

// Rounds up to the alignment, then steps by it until whole instances fit: with 96-byte instances,
// 96 used and an alignment of 256, it tries 256 and 512 and returns 768.
std::size_t ShapeInstanceBuffer::runStart(std::size_t used, std::size_t alignment) {
    alignment = std::max<std::size_t>(alignment, 1);
    std::size_t bytes = (used + alignment - 1) / alignment * alignment;
    // Also a whole number of instances, which the buffer is counted in.
    while (bytes % sizeof(ShapeInstance) != 0) bytes += alignment;
    return bytes;
}

std::size_t ShapeInstanceBuffer::append(const ShapeInstance* first, std::size_t count) {
    const std::size_t bytes = runStart(data_.size() * sizeof(ShapeInstance), alignment_);
    data_.resize(bytes / sizeof(ShapeInstance));
    // Anything beyond kPerDraw is dropped, so longer runs must be split by the caller.
    data_.insert(data_.end(), first, first + std::min(count, kPerDraw));
    return bytes;
}

void ShapeInstanceBuffer::upload() {
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    const std::size_t used = data_.size() * sizeof(ShapeInstance);
    // The spare block keeps the full-size range bound for the last run inside the buffer.
    const std::size_t needed = used + kBlockBytes;
    if (needed > capacity_) {
        capacity_ = std::max(needed, capacity_ * 2);
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (used) glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(used), data_.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void ShapeInstanceBuffer::bind(std::size_t offset) const {
    glBindBufferRange(GL_UNIFORM_BUFFER, kBinding, buffer_, static_cast<GLintptr>(offset),
                      static_cast<GLsizeiptr>(kBlockBytes));
}

}  // namespace zf
