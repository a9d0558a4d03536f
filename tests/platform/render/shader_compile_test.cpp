/*
 * Writes every catalogued shader stage to a temporary file and runs the validator on it as a child
 * process. The exit status decides, and the validator's own output is quoted when it fails.
 * Without the tool the test is skipped.
 */
#include "platform/render/shader_catalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace zf {
namespace {

namespace fs = std::filesystem;

// Every program's sources are valid GLSL ES 3.00 by the reference compiler, with no GL driver
// (which would accept what a phone's may refuse).
TEST(ShaderCompileTest, EveryShaderIsGlslEs300) {
    const std::optional<test::ChildProcess> validator = test::ChildProcess::tool("glslangValidator");
    if (!validator) GTEST_SKIP() << "glslangValidator (glslang-tools) is not installed";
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
            // The validator tells the stage from the file's extension, so it must stay .vert or
            // .frag.
            const fs::path source = dir / (file + "." + stage);
            // The unnamed stream closes at the end of this statement, so the whole text is on disk
            // before the validator starts.
            std::ofstream(source) << text;
            const fs::path log = dir / (file + "." + stage + ".log");
            // A fresh copy for each run keeps one shader's arguments out of the next.
            test::ChildProcess check = *validator;
            const int status = check.arg(source.string()).output(log).run();
            std::ifstream in(log);
            std::stringstream said;
            said << in.rdbuf();
            EXPECT_EQ(status, 0) << check.describe() << "\n" << said.str();
        }
    }
}

}  // namespace
}  // namespace zf
