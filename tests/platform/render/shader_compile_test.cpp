#include "platform/render/shader_catalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/platform/render/game_process.h"
#include "tests/support/temp_dir.h"

namespace zf {
namespace {

namespace fs = std::filesystem;

// Every program's sources are valid GLSL ES 3.00 by the reference compiler, with no GL driver
// (which would accept what a phone's may refuse).
TEST(ShaderCompileTest, EveryShaderIsGlslEs300) {
    if (!test::onPath("glslangValidator")) GTEST_SKIP() << "glslangValidator (glslang-tools) is not installed";
    test::TempDir dir;
    const std::vector<ShaderSource> shaders = everyShader();
    ASSERT_FALSE(shaders.empty());
    for (const ShaderSource& s : shaders) {
        for (const auto& [stage, text] : {std::pair{"vert", s.vertex}, std::pair{"frag", s.fragment}}) {
            SCOPED_TRACE(s.name + " (" + stage + ")");
            EXPECT_EQ(text.rfind("#version 300 es\n", 0), 0u) << "starts with the ES 3.00 version line";
            std::string file = s.name;
            for (char& c : file)
                if (c == ' ') c = '_';
            const fs::path source = dir / (file + "." + stage);
            std::ofstream(source) << text;
            const fs::path log = dir / (file + "." + stage + ".log");
            const std::string command = "glslangValidator " + source.string() + " > " + log.string() + " 2>&1";
            const int status = std::system(command.c_str());
            std::ifstream in(log);
            std::stringstream said;
            said << in.rdbuf();
            EXPECT_EQ(status, 0) << said.str();
        }
    }
}

}  // namespace
}  // namespace zf
