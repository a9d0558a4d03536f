#include "platform/render/shape_instance.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

namespace zf {

namespace {

constexpr GLuint kModel = 3, kNormal = 7, kColor = 10, kSizeRepeats = 11, kFlags = 12;

}  // namespace

ShapeInstanceBuffer::ShapeInstanceBuffer() { glGenBuffers(1, &buffer_); }

ShapeInstanceBuffer::~ShapeInstanceBuffer() { glDeleteBuffers(1, &buffer_); }

void ShapeInstanceBuffer::upload(const std::vector<ShapeInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (instances.size() > capacity_) {
        capacity_ = std::max(instances.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(ShapeInstance)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(ShapeInstance)), instances.data());
}

void ShapeInstanceBuffer::bindAttributes(std::size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(ShapeInstance));
    const std::size_t base = first * sizeof(ShapeInstance);
    const auto attribute = [&](GLuint location, GLint components, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
        glVertexAttribDivisor(location, 1);
    };
    for (GLuint c = 0; c < 4; ++c) attribute(kModel + c, 4, offsetof(ShapeInstance, model) + c * sizeof(Vec4));
    attribute(kNormal, 3, offsetof(ShapeInstance, normalX));
    attribute(kNormal + 1, 3, offsetof(ShapeInstance, normalY));
    attribute(kNormal + 2, 3, offsetof(ShapeInstance, normalZ));
    attribute(kColor, 4, offsetof(ShapeInstance, color));
    attribute(kSizeRepeats, 4, offsetof(ShapeInstance, sizeRepeats));
    attribute(kFlags, 3, offsetof(ShapeInstance, flags));
}

void ShapeInstanceBuffer::setConstant(const ShapeInstance& instance) {
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(kModel + c, glm::value_ptr(instance.model[static_cast<int>(c)]));
    glVertexAttrib3fv(kNormal, glm::value_ptr(instance.normalX));
    glVertexAttrib3fv(kNormal + 1, glm::value_ptr(instance.normalY));
    glVertexAttrib3fv(kNormal + 2, glm::value_ptr(instance.normalZ));
    glVertexAttrib4fv(kColor, glm::value_ptr(instance.color));
    glVertexAttrib4fv(kSizeRepeats, glm::value_ptr(instance.sizeRepeats));
    glVertexAttrib3fv(kFlags, glm::value_ptr(instance.flags));
}

}  // namespace zf
