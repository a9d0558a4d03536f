/*
 * Builds small scenes in code, turns them into a flat list of items with buildOverlay, and checks
 * the order, kind and pixel rectangle of what comes out. World canvases come first, from far to
 * near, then screen canvases by sort order, then the commands of the immediate GUI. Rectangles go
 * in as screen fractions, as metres around a projected point or as units of the GUI's own screen,
 * and come out as pixels of the real screen. Where order or presence matters, the red channel
 * tells the items apart.
 */
#include "platform/render/overlay_builder.h"

#include <gtest/gtest.h>

#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui.h"
#include "platform/gui/image.h"
#include "platform/gui/minimap_item.h"
#include "platform/gui/text_label.h"
#include "platform/input/input.h"
#include "platform/render/minimap_overlay.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

// At a height of 720 a label's font size is also its size in pixels.
const Vec2 kScreen{1280.0f, 720.0f};

// A scene with canvases made in code, seen by a camera at the origin looking +z.
class OverlayBuilderTest : public ::testing::Test {
protected:
    // Returns the object and not the Canvas, because elements are attached by making them children
    // of the object.
    SceneObject& canvas(const std::string& name, int order, bool worldSpace = false) {
        SceneObject& o = world.object(name);
        Canvas& c = o.add<Canvas>();
        c.sortOrder = order;
        c.worldSpace = worldSpace;
        return o;
    }
    // Images under one canvas are drawn in the order they are made here, so the order of these
    // calls is part of what a test expects.
    Image& image(SceneObject& parent, const std::string& name, Vec4 rect, Vec4 color = Vec4(1.0f)) {
        Image& i = world.object(name, &parent).add<Image>();
        i.rect = rect;
        i.color = color;
        return i;
    }
    // The text also serves as the object's name.
    TextLabel& label(SceneObject& parent, const std::string& text, int fontSize = 24) {
        TextLabel& l = world.object(text, &parent).add<TextLabel>();
        l.text = text;
        l.fontSize = fontSize;
        l.rect = {0.1f, 0.1f, 0.3f, 0.05f};
        return l;
    }
    std::vector<OverlayItem> build(Vec2 screen = kScreen, const Gui* gui = nullptr) {
        // The quaternion is the identity with w first, which looks along +z. The view matters to
        // world canvases; screen canvases are placed from the screen size alone.
        const CameraView view = CameraView::looking(Vec3(0.0f), Quat(1, 0, 0, 0), 60.0f, 0.1f, 1000.0f, screen);
        return buildOverlay(world.scene(), gui, screen, view);
    }
    // The colours' red channels, in drawing order: each test colours its items apart.
    static std::vector<float> reds(const std::vector<OverlayItem>& items) {
        std::vector<float> out;
        for (const OverlayItem& i : items) out.push_back(i.color.x);
        return out;
    }

    test::TestWorld world;
};

TEST_F(OverlayBuilderTest, CanvasesDrawBySortOrderThenSceneOrderAndOnlyWhenLive) {
    // Made first but drawn last, as its sort order is the highest. The two canvases with order 1
    // tie and keep the order in which they were made.
    SceneObject& high = canvas("high", 5);
    SceneObject& low = canvas("low", 1);
    SceneObject& alsoLow = canvas("alsoLow", 1);
    // With order 0 this canvas would be drawn before all the others if it were active, so its
    // absence cannot be missed.
    SceneObject& off = canvas("off", 0);
    image(high, "h", {0, 0, 0.1f, 0.1f}, {0.5f, 0, 0, 1});
    image(low, "l1", {0, 0, 0.1f, 0.1f}, {0.1f, 0, 0, 1});
    image(low, "l2", {0, 0, 0.1f, 0.1f}, {0.2f, 0, 0, 1});
    image(alsoLow, "a", {0, 0, 0.1f, 0.1f}, {0.3f, 0, 0, 1});
    image(off, "o", {0, 0, 0.1f, 0.1f}, {0.9f, 0, 0, 1});
    off.setActive(false);
    // Disabling takes out this one image, while switching off an object above takes out its whole
    // canvas.
    Image& disabled = image(low, "d", {0, 0, 0.1f, 0.1f}, {0.8f, 0, 0, 1});
    disabled.setEnabled(false);
    EXPECT_EQ(reds(build()), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f}));
}

TEST_F(OverlayBuilderTest, ANestedCanvasDrawsItsOwnElementsInItsOwnTurn) {
    SceneObject& outer = canvas("outer", 1);
    image(outer, "first", {0, 0, 0.1f, 0.1f}, {0.1f, 0, 0, 1});
    // Made between the two images of the outer canvas: a plain walk of the tree would give 0.1,
    // 0.9, 0.2. With a Canvas of its own the inner object leaves the outer one's turn and waits
    // for its sort order of 9.
    SceneObject& inner = world.object("inner", &outer);
    inner.add<Canvas>().sortOrder = 9;
    image(inner, "top", {0, 0, 0.1f, 0.1f}, {0.9f, 0, 0, 1});
    image(outer, "second", {0, 0, 0.1f, 0.1f}, {0.2f, 0, 0, 1});
    EXPECT_EQ(reds(build()), (std::vector<float>{0.1f, 0.2f, 0.9f}));
    world.object("loose").add<Image>().color = {0.7f, 0, 0, 1};
    EXPECT_EQ(build().size(), 3u) << "an element under no canvas is not drawn";
}

TEST_F(OverlayBuilderTest, ImagesAreScreenFractionsAndTheirXScaleShrinksThemFromTheLeft) {
    SceneObject& hud = canvas("hud", 0);
    // On a 1280x720 screen this is x = 0.25 * 1280 = 320, y = 0.5 * 720 = 360, width 640 and
    // height 72.
    Image& bar = image(hud, "bar", {0.25f, 0.5f, 0.5f, 0.1f});
    struct Case {
        float scaleX;
        std::optional<Vec4> pixels;
    };
    // At a scale of 0.25 the width falls to 160 while x stays at 320. A scale of zero or below
    // gives no item at all, not one with an empty or mirrored rect.
    for (const Case& c : std::vector<Case>{{1.0f, Vec4(320, 360, 640, 72)}, {0.25f, Vec4(320, 360, 160, 72)}, {0.0f, std::nullopt}, {-1.0f, std::nullopt}}) {
        // The y scale of 3 must have no effect: the height stays 72 in each case.
        bar.object().setLocalScale({c.scaleX, 3.0f, 1.0f});
        const auto items = build();
        // Stops the test before items[0] is read from an empty list.
        ASSERT_EQ(items.size(), c.pixels ? 1u : 0u) << c.scaleX;
        if (c.pixels) {
            EXPECT_EQ(items[0].rect, *c.pixels) << c.scaleX;
        }
    }
}

TEST_F(OverlayBuilderTest, LabelFontsScaleWithTheScreenHeight) {
    SceneObject& hud = canvas("hud", 0);
    TextLabel& l = label(hud, "Killed 0/10", 28);
    // The component stores its alignment as a number; 2 must come out as TextAlign::Right.
    l.align = 2;
    struct Case {
        Vec2 screen;
        float font;
    };
    // The font follows the height: 28 * 1080 / 720 = 42 and 28 * 360 / 720 = 14.
    for (const Case& c : std::vector<Case>{{{1280, 720}, 28}, {{1920, 1080}, 42}, {{640, 360}, 14}}) {
        const auto items = build(c.screen);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].kind, OverlayItem::Kind::Text);
        EXPECT_FLOAT_EQ(items[0].fontPixels, c.font);
        EXPECT_EQ(items[0].text, "Killed 0/10");
        EXPECT_EQ(items[0].box.align, TextAlign::Right);
        EXPECT_EQ(items[0].box.rect, Vec4(0.1f * c.screen.x, 0.1f * c.screen.y, 0.3f * c.screen.x, 0.05f * c.screen.y));
    }
}

TEST_F(OverlayBuilderTest, AButtonIsAShadedRoundedPanelUnderItsCaption) {
    SceneObject& hud = canvas("hud", 0);
    Button& b = world.object("pause", &hud).add<Button>();
    b.rect = {0.9f, 0.0f, 0.1f, 0.1f};
    b.caption = "II";
    b.color = {0.2f, 0.2f, 0.2f, 0.8f};
    const auto items = build();
    // The body comes before the caption, since later items are drawn over earlier ones.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, OverlayItem::Kind::Panel);
    // 0.9 * 1280 = 1152, 0.1 * 1280 = 128 and 0.1 * 720 = 72.
    EXPECT_EQ(items[0].rect, Vec4(1152, 0, 128, 72));
    EXPECT_GT(items[0].cornerRadius, 0.0f);
    EXPECT_GT(items[0].borderWidth, 0.0f);
    EXPECT_GT(items[0].borderColor.x, b.color.x) << "the outline is lighter than the body";
    EXPECT_EQ(items[1].kind, OverlayItem::Kind::Text);
    EXPECT_EQ(items[1].text, "II");
    EXPECT_EQ(items[1].box.align, TextAlign::Center);
    EXPECT_TRUE(items[1].shrinkToFit);
    // 72 is the button's height in pixels, so the caption starts out smaller than its button even
    // before shrinkToFit acts.
    EXPECT_LT(items[1].fontPixels, 72.0f);
    b.caption.clear();
    EXPECT_EQ(build().size(), 1u) << "no caption, no text";
}

TEST_F(OverlayBuilderTest, WorldCanvasesSitAtTheirProjectedPointInMetresAndFarOnesGoFirst) {
    // The lowest sort order here, yet drawn last: world canvases go below screen canvases before
    // any sort order is looked at.
    SceneObject& screenHud = canvas("hud", -5);
    image(screenHud, "screen", {0, 0, 0.1f, 0.1f}, {0.9f, 0, 0, 1});
    // Made before the far canvas, so scene order alone would give the wrong result; distance has
    // to decide.
    SceneObject& nearBar = canvas("near", 0, true);
    nearBar.setPosition({0.0f, 0.0f, 5.0f});
    // In metres from the canvas's point: a bar one metre wide, centred by its x of -0.5.
    image(nearBar, "nearBack", {-0.5f, 0.0f, 1.0f, 0.1f}, {0.1f, 0, 0, 1});
    SceneObject& farBar = canvas("far", 0, true);
    farBar.setPosition({2.0f, 1.0f, 20.0f});
    Image& fill = image(farBar, "farFill", {-0.5f, 0.0f, 1.0f, 0.1f}, {0.2f, 0, 0, 1});
    fill.object().setLocalScale({0.5f, 1.0f, 1.0f});
    SceneObject& behind = canvas("behind", 0, true);
    // Behind the camera there is no point on the screen to hang the canvas on, so its image must
    // be missing from the list.
    behind.setPosition({0.0f, 0.0f, -3.0f});
    image(behind, "hidden", {0, 0, 1, 1}, {0.5f, 0, 0, 1});

    const auto items = build();
    ASSERT_EQ(reds(items), (std::vector<float>{0.2f, 0.1f, 0.9f})) << "far, near, then the screen (whatever its order)";
    const CameraView view = CameraView::looking(Vec3(0.0f), Quat(1, 0, 0, 0), 60.0f, 0.1f, 1000.0f, kScreen);
    // A metre covers fewer pixels the farther away it is, so each bar is measured with the scale
    // at its own depth. The near canvas lies straight ahead and so projects to the screen's
    // centre, (640, 360).
    const float ppmNear = view.pixelsPerMetre(5.0f);
    EXPECT_NEAR(items[1].rect.x, 640.0f - 0.5f * ppmNear, 1e-3f);
    EXPECT_NEAR(items[1].rect.y, 360.0f, 1e-3f);
    EXPECT_NEAR(items[1].rect.z, ppmNear, 1e-3f);
    EXPECT_NEAR(items[1].rect.w, 0.1f * ppmNear, 1e-3f);
    // Gives no value for a point that cannot be projected, hence the assert before it is read.
    const auto anchor = view.toScreen({2.0f, 1.0f, 20.0f});
    ASSERT_TRUE(anchor);
    const float ppmFar = view.pixelsPerMetre(20.0f);
    // The left edge stays half a metre left of the anchor although the fill is scaled to half;
    // only its width shrinks, from 1 m to 0.5 m.
    EXPECT_NEAR(items[0].rect.x, anchor->x - 0.5f * ppmFar, 1e-3f);
    EXPECT_NEAR(items[0].rect.z, 0.5f * ppmFar, 1e-3f) << "a health fill shrinks from its left edge";
}

TEST_F(OverlayBuilderTest, ImmediateCommandsComeLastScaledFromTheGuiScreen) {
    SceneObject& hud = canvas("hud", 100);
    image(hud, "top", {0, 0, 0.1f, 0.1f}, {0.3f, 0, 0, 1});
    Input input;
    // Half the real screen in each direction, so rectangles given to the GUI come out doubled.
    Gui gui{{640.0f, 360.0f}};
    // The input and the GUI have to be in place before the world steps, because the Drawer looks
    // up the Gui from the engine during that step.
    world.engine().addObserver(input);
    gui.install(world.engine(), input);
    struct Drawer : ComponentOf<Drawer> {
        static const char* className() { return "Drawer"; }
        static void describe(ClassBuilder<Drawer>&) {}
        void onGuiPass() override {
            Gui& g = engine().get<Gui>();
            g.label({10, 20, 100, 30}, "Score");
            g.button({100, 100, 200, 50}, "Play");
            g.drawTexture({0, 0, 64, 64}, TextureRef{"logo"});
        }
    };
    world.object("drawer").add<Drawer>();
    // Runs the GUI pass in which the Drawer issues its commands; the build below only reads what
    // the pass left in gui.
    world.step();
    const auto items = build(kScreen, &gui);
    // One canvas image, the label, the button as a panel and a caption, and the texture.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].color.x, 0.3f) << "canvases first, whatever their order";
    EXPECT_EQ(items[1].text, "Score");
    // {10, 20, 100, 30} times two.
    EXPECT_EQ(items[1].rect, Vec4(20, 40, 200, 60));
    EXPECT_EQ(items[1].box.vertical, TextVertical::Top);
    EXPECT_EQ(items[2].kind, OverlayItem::Kind::Panel);
    EXPECT_EQ(items[2].rect, Vec4(200, 200, 400, 100));
    EXPECT_EQ(items[3].text, "Play");
    // No picture was registered under this name, but the command still gives an item of the right
    // size.
    EXPECT_EQ(items[4].rect, Vec4(0, 0, 128, 128));
}

}  // namespace
}  // namespace zf

namespace zf {
namespace {

// The minimap: markers around the player, turned so that what the view faces is up.
TEST(MinimapOverlayTest, MarkersSitAroundThePlayerTurnedWithTheView) {
    test::TestWorld world;
    SceneObject& player = world.object("Player");
    player.setTag("Player");
    // Away from the camera, which stands at the origin. The map must therefore take its centre
    // from the player and only its direction from the view.
    player.setPosition({10.0f, 0.0f, 10.0f});
    // The red value is the marker's identity: centreOf finds it again by that colour.
    const auto marker = [&](const char* name, Vec3 at, float red) -> MinimapItem& {
        SceneObject& o = world.object(name);
        o.setPosition(at);
        MinimapItem& m = o.add<MinimapItem>();
        m.color = {red, 0.0f, 0.0f, 1.0f};
        return m;
    };
    marker("ahead", {10.0f, 0.0f, 30.0f}, 0.1f);   // 20 m along +x of the view below
    marker("right", {10.0f, 0.0f, 0.0f}, 0.2f);    // 10 m behind in world z
    marker("far", {10.0f, 0.0f, 100.0f}, 0.3f);    // out of range
    // Only 2 m from the player, so distance cannot be why it is missing.
    marker("removed", {12.0f, 0.0f, 10.0f}, 0.4f).removeMarker(true);
    SceneObject& canvas = world.object("radar canvas");
    canvas.add<Canvas>();
    Image& map = world.object("map", &canvas).add<Image>();
    map.sprite.name = "radar";
    // A square of 200x200 pixels in the top left corner, which puts the player at (100, 100).
    map.rect = {0.0f, 0.0f, 200.0f / 1280.0f, 200.0f / 720.0f};
    // The view faces world +x: world +z is to its left.
    const CameraView view = CameraView::looking(Vec3(0.0f), lookRotation(Vec3(1, 0, 0)), 60.0f, 0.1f, 1000.0f, kScreen);
    const std::vector<OverlayItem> items = buildOverlay(world.scene(), nullptr, kScreen, view);
    // Compares centres, so the size of a marker does not matter, and returns nothing for one that
    // was not drawn, so it serves for the absent ones too.
    const auto centreOf = [&](float red) -> std::optional<Vec2> {
        for (const OverlayItem& i : items)
            if (std::abs(i.color.x - red) < 1e-6f && i.color.y == 0.0f) return Vec2(i.rect.x + i.rect.z / 2, i.rect.y + i.rect.w / 2);
        return std::nullopt;
    };
    // Half the map's width, 100 pixels, stands for the full range.
    const float perMetre = 100.0f / kMinimapRange;
    ASSERT_TRUE(centreOf(0.1f));
    // This marker is 20 m from the player along world +z and level with it in x, so it moves
    // sideways on the map and not up.
    EXPECT_NEAR(centreOf(0.1f)->x, 100.0f - 20.0f * perMetre, 1e-3f) << "world +z is left of a view facing +x";
    EXPECT_NEAR(centreOf(0.1f)->y, 100.0f, 1e-3f);
    ASSERT_TRUE(centreOf(0.2f));
    // 10 m along world -z, the opposite side, so it lies right of the centre.
    EXPECT_NEAR(centreOf(0.2f)->x, 100.0f + 10.0f * perMetre, 1e-3f);
    EXPECT_FALSE(centreOf(0.3f)) << "beyond the range";
    EXPECT_FALSE(centreOf(0.4f)) << "a removed marker is not drawn";
}

}  // namespace
}  // namespace zf
