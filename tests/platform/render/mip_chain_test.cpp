/*
 * Checks mipLevelBelow, which makes the next smaller RGBA level from the one above, first on flat
 * colours without any GL and then byte for byte against glGenerateMipmap. The second test feeds
 * each level it computes into the next call, so it walks the whole chain down to 1x1, and
 * driverLevel fetches the driver's level to compare with. That comparison needs a GL context and
 * the llvmpipe renderer: without a display the test runs its own program again in a virtual one,
 * and with another renderer it skips.
 */
#include "platform/render/mip_chain.h"

#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gui/texture_library.h"
#include "platform/render/texture_recipes.h"
#include "platform/render/window.h"
#include "tests/support/child_process.h"
#include "tests/support/virtual_display.h"

namespace zf {
namespace {

namespace fs = std::filesystem;

TEST(MipChain, HalvesEachSideDownToOneTexelAndKeepsAFlatColour) {
    struct Case {
        int w, h, belowW, belowH;
    };
    // Odd sides round down and a side of one stays one: 27x13 gives 13x6, and 1x5 gives 1x2.
    for (const Case& c : {Case{8, 8, 4, 4}, Case{27, 13, 13, 6}, Case{1, 5, 1, 2}, Case{3, 1, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::vector<std::uint8_t> flat(static_cast<std::size_t>(c.w * c.h) * 4, 77);
        const std::vector<std::uint8_t> below = mipLevelBelow(flat.data(), c.w, c.h);
        ASSERT_EQ(below.size(), static_cast<std::size_t>(c.belowW * c.belowH) * 4);
        // The average of equal values is that value, so 76 or 78 here would mean weights that do
        // not add up to one or a biased rounding.
        for (std::uint8_t v : below) ASSERT_EQ(v, 77);
    }
}

// The level the driver makes with glGenerateMipmap, read back through a framebuffer.
std::vector<std::uint8_t> driverLevel(GLuint texture, int level, int w, int h) {
    // GLES 3 has no call that reads a texture directly, so the level is attached as a colour
    // buffer. The caller passes the size of that level, not of level 0, because the buffer is
    // sized from it. Framebuffer 0 is bound again on return.
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Rows must follow each other without padding, as out has room for the texels alone.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fb);
    return out;
}

// Every texture the game uploads (the recipes, the GUI pictures) gets, level for level, the mip
// chain that Mesa's software rasteriser would have made: the picture on screen is unchanged. Run
// in a virtual display of its own when there is no display.
TEST(MipChain, EveryGameTextureGetsTheSoftwareRasterisersOwnLevels) {
    // Set only for the child. Without it, a child that still saw no display would start another
    // child, and so on without end.
    constexpr const char* kChild = "ZF_MIP_CHAIN_IN_XVFB";
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv(kChild)) {
        if (!test::VirtualDisplay::available()) GTEST_SKIP() << "no display and Xvfb is not installed";
        const fs::path self = test::thisProgram();
        ASSERT_FALSE(self.empty());
        // The filter limits the child to this one test. It repeats the test's name as a string, so
        // the two must be renamed together or the child selects nothing.
        test::ChildProcess run = test::ChildProcess::built(self)
                                     .arg("--gtest_filter=MipChain.EveryGameTextureGetsTheSoftwareRasterisersOwnLevels")
                                     .env(kChild, "1")
                                     .inVirtualDisplay("640x480x24");
        ASSERT_EQ(run.run(), 0) << run.describe();
        return;
    }
    std::string error;
    // The window is there for its GL context and must live until the last texture is deleted. Its
    // size has no effect on the levels, which are read from a framebuffer of their own.
    WindowSettings ws;
    ws.width = 64;
    ws.height = 64;
    std::unique_ptr<Window> window = Window::open(ws, error);
    if (!window) GTEST_SKIP() << error;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || !std::strstr(renderer, "llvmpipe")) GTEST_SKIP() << "another driver makes its own levels";
#if !defined(__x86_64__)
    // The levels were matched to the software rasteriser's x86-64 code; on the phone's processor
    // (under emulation here) it rounds some texels its own way, and the phone's own driver differs again.
    GTEST_SKIP() << "the software rasteriser's levels were matched on x86-64 only";
#endif

    std::vector<std::pair<std::string, TextureImage>> images;
    for (std::string_view name : TextureRecipes::names()) images.emplace_back(std::string(name), *TextureRecipes::make(name));
    for (const auto& entry : fs::directory_iterator(fs::path(ZF_CONTENT_DIR) / "textures")) {
        if (entry.path().extension() != ".png") continue;
        const auto picture = TextureLibrary::readPng(entry.path());
        images.emplace_back(entry.path().filename().string(), TextureImage{picture->width, picture->height, picture->rgba});
    }
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_GT(images.size(), 10u);
    for (const auto& [name, image] : images) {
        SCOPED_TRACE(name);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        std::vector<std::uint8_t> above = image.rgba;
        // Goes on while either side is above one: an 8x2 image has levels 4x1, 2x1 and 1x1, and a
        // 1x1 image has none to compare.
        for (int level = 1, w = image.width, h = image.height; w > 1 || h > 1; ++level) {
            // Called before w and h are halved, since they must still be the size of above.
            const std::vector<std::uint8_t> ours = mipLevelBelow(above.data(), w, h);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            const std::vector<std::uint8_t> driver = driverLevel(texture, level, w, h);
            // Comparing inside ASSERT_TRUE keeps a failure to the level and its size instead of
            // printing both buffers.
            ASSERT_TRUE(ours == driver) << "level " << level << " (" << w << "x" << h << ")";
            above = ours;
        }
        glDeleteTextures(1, &texture);
    }
}

}  // namespace
}  // namespace zf
