#pragma once
#include <string>
#include <string_view>

#include <GLES3/gl3.h>

namespace zf {

// A linked GLSL ES 3.00 program; needs a current context for its whole life.
class GlProgram {
public:
    // Throws std::runtime_error naming `name` and carrying the driver's log when compiling or
    // linking fails.
    GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Makes this the program later draws and uniform calls use.
    void use() const { glUseProgram(id_); }
    // The uniform's location, or -1 when the program has none of that name (setting -1 is a no-op).
    GLint uniform(const char* uniformName) const { return glGetUniformLocation(id_, uniformName); }
    // Reads the uniform block `blockName` from buffer binding point `binding`; nothing when the
    // program has no such block.
    void bindBlock(const char* blockName, GLuint binding) const {
        const GLuint index = glGetUniformBlockIndex(id_, blockName);
        if (index != GL_INVALID_INDEX) glUniformBlockBinding(id_, index, binding);
    }

private:
    std::string name_;
    GLuint id_ = 0;
};

}  // namespace zf
