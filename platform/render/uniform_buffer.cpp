/*
 * Keeps one GL buffer that is reallocated when an upload outgrows it and refilled in place
 * otherwise.
 */
#include "platform/render/uniform_buffer.h"

namespace zf {

UniformBuffer::UniformBuffer() { glGenBuffers(1, &buffer_); }

UniformBuffer::~UniformBuffer() { glDeleteBuffers(1, &buffer_); }

void UniformBuffer::set(const void* data, std::size_t bytes, GLuint binding) {
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    // Capacity starts at zero and never shrinks: uploads of 64, 256, then 128 bytes allocate
    // twice.
    if (bytes > capacity_) {
        capacity_ = bytes;
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
    } else {
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer_);
}

}  // namespace zf
