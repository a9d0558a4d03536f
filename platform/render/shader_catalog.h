#pragma once
#include <string>
#include <vector>

namespace zf {

// One GLSL ES 3.00 program's sources as the renderer builds them.
struct ShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
};

// Every program the renderer builds, for checking the sources without a GL context.
std::vector<ShaderSource> everyShader();

}  // namespace zf
