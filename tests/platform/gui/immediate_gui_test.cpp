/*
 * Checks how buttons and textures drawn in a GUI pass become draw commands, which button gets a
 * pointer press, and what the skin and picture readers refuse. In the GUI tests a lambda stored in
 * Pass::body runs during the engine's GUI passes: input is fed first, world.step() runs the frame,
 * and then the draw commands or the counters captured by the lambda are read. The skin and picture
 * tests need no world; they write files into a temporary folder and look at the result, the
 * exception text or the log.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <fstream>
#include <functional>

#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_skin.h"
#include "platform/input/input.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

// Runs whatever the test gives it in every GUI pass.
class Pass : public ComponentOf<Pass> {
public:
    static const char* className() { return "Pass"; }
    static void describe(ClassBuilder<Pass>&) {}
    std::function<void(Gui&)> body;
    void onGuiPass() override {
        // An empty body has to be skipped, because calling an empty std::function throws.
        if (body) body(engine().get<Gui>());
    }
};

class Tapper : public ComponentOf<Tapper> {
public:
    static const char* className() { return "Tapper"; }
    // The name given here is the string a retained Button carries in its operation field.
    static void describe(ClassBuilder<Tapper>& b) { b.operation("Go", &Tapper::Go); }
    int goes = 0;
    void Go() { ++goes; }
};

class ImmediateGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.engine().addObserver(input);
        gui.install(world.engine(), input);
        GuiSkin skin;
        skin.name = "menu";
        // Style 7 has a picture for normal, hover and pressed, style 8 for normal alone. Other
        // numbers stay undefined so that a test can ask for a missing style.
        skin.customStyles[7] = {{"home"}, {"home_hover"}, {"home_pressed"}};
        skin.customStyles[8] = {{"next"}, {}, {}};
        gui.addSkin(skin);
        pass = &world.object("pass").add<Pass>();
    }
    // The press is queued first and takes effect in the frame that step() runs, so results can be
    // read as soon as this returns.
    void tap(Vec2 at) {
        input.pressPointer(at);
        world.step();
    }
    // at() throws when the command is missing, so a draw that did not happen fails the test
    // instead of reading out of bounds.
    std::string pictureOf(std::size_t command) const { return gui.drawCommands().at(command).texture.name; }

    test::TestWorld world;
    Input input;
    // The screen size turns a retained button's fractions into pixels: 0.1 of 1000 and 0.2 of 500
    // are both 100.
    Gui gui{{1000.0f, 500.0f}};
    Pass* pass{};
};

TEST_F(ImmediateGuiTest, AStyledButtonShowsThePictureOfItsState) {
    pass->body = [](Gui& g) {
        g.setSkin({"menu"});
        g.button({0, 0, 100, 100}, "", 7);
        g.button({200, 0, 100, 100}, "", 8);
        g.button({400, 0, 100, 100}, "", 3);  // the skin has no style 3
    };
    world.step();
    EXPECT_EQ(pictureOf(0), "home");
    EXPECT_EQ(pictureOf(1), "next");
    EXPECT_EQ(pictureOf(2), "") << "an unknown style draws a plain button";
    EXPECT_EQ(gui.drawCommands()[0].style, 7);

    // (50, 50) lies inside the first button, which spans 0 to 100 both ways. Mouse0 is not down
    // yet, so this is a hover.
    input.movePointer({50, 50});
    world.step();
    EXPECT_EQ(pictureOf(0), "home_hover");
    input.setHeld("Mouse0", true);
    world.step();
    EXPECT_EQ(pictureOf(0), "home_pressed");
    input.setHeld("Mouse0", false);
    // (250, 50) lies in the second button, spanning 200 to 300, so the first goes back to its
    // normal picture while the second has to fall back to it.
    input.movePointer({250, 50});
    tap({250, 50});
    EXPECT_EQ(pictureOf(0), "home");
    EXPECT_EQ(pictureOf(1), "next") << "a state without a picture shows the normal one";
}

TEST_F(ImmediateGuiTest, APressIsSeenByOneButtonInOnePass) {
    int first = 0, second = 0, passes = 0;
    pass->body = [&](Gui& g) {
        ++passes;
        if (g.button({0, 0, 100, 100}, "A")) ++first;
        if (g.button({50, 50, 100, 100}, "B")) ++second;  // overlaps A
    };
    // (75, 75) lies in A, 0 to 100, and in B, 50 to 150, so the order of the calls decides. (125,
    // 125) further down lies in B alone.
    tap({75, 75});
    EXPECT_EQ(passes, 2) << "layout and draw";
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the press was taken by the first button that held it";
    tap({125, 125});
    EXPECT_EQ(second, 1);
    // Two presses in one frame reach two buttons.
    input.pressPointer({10, 10});
    // (10, 10) is inside A alone and (140, 140) inside B alone, so both counters go from 1 to 2.
    input.pressPointer({140, 140});
    world.step();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(ImmediateGuiTest, ARetainedButtonUnderThePressTakesIt) {
    auto& canvas = world.object("canvas");
    canvas.add<Canvas>();
    auto& target = world.object("target").add<Tapper>();
    // The button sits under the canvas object and covers the same pixels as the immediate button
    // below, so one tap could reach both.
    auto& b = world.object("retained", &canvas).add<Button>();
    b.target = &target;
    b.operation = "Go";
    b.rect = {0.0f, 0.0f, 0.1f, 0.2f};  // 100 x 100 pixels
    int immediate = 0;
    pass->body = [&](Gui& g) {
        if (g.button({0, 0, 100, 100}, "under")) ++immediate;
    };
    tap({50, 50});
    EXPECT_EQ(target.goes, 1);
    EXPECT_EQ(immediate, 0);
}

TEST_F(ImmediateGuiTest, TexturesAreDrawnStretchedIntoTheirRectangle) {
    pass->body = [](Gui& g) { g.drawTexture({10, 20, 300, 40}, {"level1_picture"}); };
    world.step();
    // An ASSERT, because the lines below index the first command.
    ASSERT_EQ(gui.drawCommands().size(), 1u);
    EXPECT_EQ(gui.drawCommands()[0].kind, GuiDrawCommand::Kind::Texture);
    EXPECT_EQ(gui.drawCommands()[0].rect, Vec4(10, 20, 300, 40));
    EXPECT_EQ(pictureOf(0), "level1_picture");
}

TEST(GuiSkin, BadSkinFilesNameWhereAndWhat) {
    test::TempDir dir;
    struct Case {
        const char* text;
        const char* where;
    };
    // The second column is the place the message must name: a path into the JSON, or line and
    // column for a syntax error. The unfinished text is 17 characters long, so its error is at
    // column 18.
    const Case cases[] = {
        {R"({"customStyles": {"seven": {"normal": "a"}}})", "/customStyles/seven"},
        {R"({"customStyles": {"7": {"normal": 3}}})", "/customStyles/7/normal"},
        {R"({"customStyles": {"7": {"hovered": "a"}}})", "/customStyles/7/hovered"},
        {R"({"styles": {}})", "/styles"},
        {R"({"customStyles": )", "line 1, column 18: JSON syntax error"},
        {R"({"customStyles": {}, "customStyles": {}})", "/customStyles: duplicate key"},
    };
    for (const Case& c : cases) {
        const auto file = dir / "broken_skin.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // readFile opens it. The same file is overwritten for the next case.
        std::ofstream(file) << c.text;
        try {
            GuiSkin::readFile(file);
            // Reached when readFile did not throw; without it a reader that accepted the broken
            // text would pass.
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("broken_skin.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.where), std::string::npos) << what;
        }
    }
    std::ofstream(dir / "good.json") << R"({"customStyles": {"9": {"normal": "play", "pressed": "play_down"}}})";
    GuiSkin good = GuiSkin::readFile(dir / "good.json");
    // The skin takes its name from the file name without the extension.
    EXPECT_EQ(good.name, "good");
    ASSERT_NE(good.customStyle(9), nullptr);
    EXPECT_EQ(good.customStyle(9)->pressed.name, "play_down");
    EXPECT_EQ(good.customStyle(7), nullptr);
}

TEST(TextureLibrary, ABrokenPictureIsLoggedSkippedAndReturned) {
    test::TempDir dir;
    std::ofstream(dir / "broken.png") << "not a png";
    // The capture has to exist before loadFolder runs, or the error would be logged unseen.
    test::LogCapture logs;
    TextureLibrary lib;
    const std::vector<std::string> errors = lib.loadFolder(dir.path());
    EXPECT_FALSE(lib.contains("broken"));
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_NE(logs.errors()[0].find("broken.png"), std::string::npos);
    EXPECT_EQ(errors, logs.errors());
}

// A valid grey PNG of w x h black pixels, its data in stored (uncompressed) deflate blocks.
// With headerOnly, the signature and the size chunk alone, which is all a size check needs.
std::string greyPng(std::uint32_t w, std::uint32_t h, bool headerOnly = false) {
    // Bitwise CRC-32. 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the
    // polynomial is mixed in just for set bits. Reading bytes as unsigned char keeps 0x80 and
    // above from being sign-extended into c.
    auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xffffffffu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    // Most significant byte first, as PNG stores integers: 4096 becomes 00 00 10 00.
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    // The length counts the data alone, while the CRC covers type and data.
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    // The explicit lengths matter: the five bytes after the size contain zeros, which would
    // otherwise end the string early. They give bit depth 8 and colour type 0, grey.
    const std::string header = std::string("\x89PNG\r\n\x1a\n", 8) +
                               chunk("IHDR", be32(w) + be32(h) + std::string("\x08\x00\x00\x00\x00", 5));
    if (headerOnly) return header;
    const std::string raw(static_cast<std::size_t>(h) * (w + 1), '\0');  // each row: filter 0, then w zero bytes
    std::string z = "\x78\x01";
    // A stored block has a 16-bit length, hence at most 65535 bytes. A 4096 x 1 picture has 4097
    // raw bytes and fits in one block.
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // A block starts with 1 if it is the last, else 0, then its length and the length's
        // complement, low byte first. For 4097 that is 01 10 fe ef.
        z += static_cast<char>(at + n == raw.size() ? 1 : 0);
        z += static_cast<char>(n & 0xff);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xff);
        z += static_cast<char>((~n >> 8) & 0xff);
        z += raw.substr(at, n);
    }
    // Adler-32 of zero bytes: the sum stays 1, the sum of sums is the count.
    z += be32(static_cast<std::uint32_t>((raw.size() % 65521u) << 16 | 1u));
    return header + chunk("IDAT", z) + chunk("IEND", "");
}

TEST(TextureLibrary, PicturesLargerThanTheLimitAreRefusedBeforeDecoding) {
    test::TempDir dir;
    // Binary mode matters on Windows, where text mode would expand the newline bytes and corrupt
    // the picture.
    std::ofstream(dir / "wide.png", std::ios::binary) << greyPng(4096, 1);
    ASSERT_EQ(TextureLibrary::readPng(dir / "wide.png")->width, 4096) << "the limit itself is fine";
    struct Case {
        std::uint32_t w, h;
    };
    // One pixel too many is tried on either side. 16000 x 16000 is 256000000 pixels, above the
    // 1048576 from which just the header is written.
    for (const Case c : {Case{4097, 1}, Case{1, 4097}, Case{16000, 16000}}) {
        const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        // The huge one is only a header: refusing it must not need its pixels.
        std::ofstream(dir / name, std::ios::binary) << greyPng(c.w, c.h, c.w * c.h > 1u << 20);
        try {
            TextureLibrary::readPng(dir / name);
            ADD_FAILURE() << name << " was decoded";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), (dir / name).string() + ": " + std::to_string(c.w) + " x " + std::to_string(c.h) +
                                                 " pixels, larger than 4096 on a side, the most this game decodes; it is not read");
        }
    }
}

}  // namespace
}  // namespace zf
