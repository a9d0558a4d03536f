/*
 * Compiles a vertex and a fragment shader and links them into one program. Any failure becomes an
 * exception carrying the driver's log. Each failure path deletes the GL objects made so far,
 * because the destructor does not run when the constructor throws.
 */
#include "platform/render/gl_program.h"

#include <stdexcept>
#include <vector>

namespace zf {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so an empty log still reads as a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint compile(const std::string& name, GLenum kind, std::string_view source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    // The length is passed because a string_view need not end in a zero byte.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the shader holding it is deleted.
        std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(std::move(name)) {
    GLuint vs = compile(name_, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // The shaders are still attached, so GL only marks them and frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = infoLog(id_, true);
        glDeleteProgram(id_);
        throw std::runtime_error("shader " + name_ + " does not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace zf
