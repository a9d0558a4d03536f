#pragma once
#include <cstddef>

#include <GLES3/gl3.h>

namespace zf {

// A buffer holding one uniform block's values, refilled as often as they change; needs a
// current context for its whole life.
class UniformBuffer {
public:
    UniformBuffer();
    ~UniformBuffer();
    UniformBuffer(const UniformBuffer&) = delete;
    UniformBuffer& operator=(const UniformBuffer&) = delete;

    // Replaces the contents with `bytes` bytes from `data` and binds the whole buffer to `binding`.
    void set(const void* data, std::size_t bytes, GLuint binding);

private:
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace zf
