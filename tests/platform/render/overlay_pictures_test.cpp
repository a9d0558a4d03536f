/*
 * Puts images, textures and a styled button into one world and checks what item each becomes: a
 * Picture when its name is registered with the Gui, a Panel in its place when it is not. Pictures
 * and skin are registered first, the Drawer issues its commands during the step, and buildOverlay
 * then lists the canvas images ahead of those commands.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/canvas.h"
#include "platform/gui/gui.h"
#include "platform/gui/image.h"
#include "platform/input/input.h"
#include "platform/render/overlay_builder.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

constexpr Vec2 kScreen{1280.0f, 720.0f};

std::shared_ptr<Picture> picture() {
    auto p = std::make_shared<Picture>();
    p->width = p->height = 2;
    // 2 x 2 texels of four bytes each, opaque white.
    p->rgba.assign(16, 255);
    return p;
}

// The GUI's pictures reach the overlay: textures and styled buttons as their picture, images
// with a known sprite as their picture turned with their object, unknown names as stand-ins.
TEST(OverlayPictures, KnownPicturesAreDrawnAndUnknownOnesStandIn) {
    test::TestWorld world;
    Input input;
    Gui gui{kScreen};
    world.engine().addObserver(input);
    gui.install(world.engine(), input);
    auto pic = picture();
    gui.textures().add("map", pic);
    gui.textures().add("ring", pic);
    GuiSkin skin;
    skin.name = "skin";
    // The key 9 is the style number the Drawer passes to button, and the style's first entry names
    // the texture to draw.
    skin.customStyles[9] = {{"map"}, {}, {}};
    gui.addSkin(skin);

    SceneObject& canvas = world.object("canvas");
    canvas.add<Canvas>();
    SceneObject& ring = world.object("ring", &canvas);
    ring.add<Image>().sprite = {"ring"};
    ring.setEulerAngles({0.0f, 0.0f, 30.0f});
    world.object("plain", &canvas).add<Image>().sprite = {"nowhere"};
    struct Drawer : ComponentOf<Drawer> {
        static const char* className() { return "Drawer"; }
        static void describe(ClassBuilder<Drawer>&) {}
        void onGuiPass() override {
            Gui& g = engine().get<Gui>();
            // Has to come before the button, whose style number is looked up in the current skin.
            g.setSkin({"skin"});
            g.drawTexture({0, 0, 100, 50}, {"map"});
            g.drawTexture({0, 0, 100, 50}, {"missing"});
            // The empty caption adds no text item, which keeps the total at five.
            g.button({200, 0, 50, 50}, "", 9);
        }
    };
    world.object("drawer").add<Drawer>();
    world.step();

    const CameraView view = CameraView::looking(Vec3(0.0f), Quat(1, 0, 0, 0), 60.0f, 0.1f, 1000.0f, kScreen);
    const auto items = buildOverlay(world.scene(), &gui, kScreen, view);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].kind, OverlayItem::Kind::Picture);
    // The very same shared picture, compared by pointer.
    EXPECT_EQ(items[0].picture, pic);
    // The object's 30 degrees about z arrive with the sign turned round.
    EXPECT_NEAR(items[0].rotation, -30.0f, 1e-3f) << "turned with its object";
    EXPECT_EQ(items[1].kind, OverlayItem::Kind::Panel) << "an unknown sprite keeps its stand-in";
    EXPECT_EQ(items[2].kind, OverlayItem::Kind::Picture);
    EXPECT_EQ(items[2].rect, Vec4(0, 0, 100, 50));
    EXPECT_EQ(items[3].kind, OverlayItem::Kind::Panel);
    EXPECT_EQ(items[4].kind, OverlayItem::Kind::Picture) << "a styled button is its picture";
}

}  // namespace
}  // namespace zf
