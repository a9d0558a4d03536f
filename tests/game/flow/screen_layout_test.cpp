#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/vrel_game_menu.h"
#include "platform/core/scene_object.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui.h"
#include "platform/gui/text_label.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

// A control or text on the screen, in fractions of the screen.
struct Element {
    std::string name;
    const zf::Canvas* canvas;
    zf::Vec4 rect;
    bool button;
};

bool overlap(zf::Vec4 a, zf::Vec4 b) {
    constexpr float kTouching = 1e-4f;  // shared edges are not an overlap
    return a.x + a.z > b.x + kTouching && b.x + b.z > a.x + kTouching && a.y + a.w > b.y + kTouching &&
           b.y + b.w > a.y + kTouching;
}

const zf::Canvas* canvasOf(const zf::SceneObject& o) {
    for (const zf::SceneObject* p = &o; p; p = p->parent())
        if (const auto* c = p->get<zf::Canvas>()) return c;
    return nullptr;
}

// Every button and text of the scene's screen canvases, shown or not: any of them may be shown
// together with any other, so each must stand clear of the rest.
std::vector<Element> elements(zf::Scene& scene) {
    std::vector<Element> out;
    auto add = [&](const zf::Component& c, zf::Vec4 rect, bool button) {
        const zf::Canvas* canvas = canvasOf(c.object());
        if (canvas && !canvas->worldSpace) out.push_back({c.object().name(), canvas, rect, button});
    };
    for (const zf::Button* b : scene.findAllComponents<zf::Button>()) add(*b, b->rect, true);
    for (const zf::TextLabel* l : scene.findAllComponents<zf::TextLabel>()) add(*l, l->rect, false);
    return out;
}

// Buttons never overlap each other; a canvas's buttons and texts stay clear of another canvas's.
std::vector<std::string> clashes(const std::vector<Element>& all) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Element &a = all[i], &b = all[j];
            const bool matters = (a.button && b.button) || a.canvas != b.canvas;
            if (matters && overlap(a.rect, b.rect)) out.push_back(a.name + " / " + b.name);
        }
    return out;
}

constexpr zf::Vec2 kScreens[] = {{1280.0f, 720.0f}, {960.0f, 720.0f}, {1560.0f, 720.0f}};

// The level select, the levels and whatever follows them in the build table.
TEST(ScreenLayout, NoCanvasCoversAnotherAfterTheMainMenu) {
    const int scenes = GameHarness().runtime().scenes().sceneCount();
    ASSERT_GE(scenes, 7);
    for (int index = 1; index < scenes; ++index) {
        GameHarness h;
        h.load(index);
        EXPECT_EQ(clashes(elements(h.scene())), std::vector<std::string>{}) << "scene " << index;
    }
}

TEST(ScreenLayout, TheMainMenuKeepsClearOfTheCarouselAtEveryShape) {
    for (zf::Vec2 screen : kScreens) {
        GameHarness h;
        h.runtime().gui().setScreenSize(screen);
        h.load(0);
        std::vector<Element> all = elements(h.scene());
        const VrelGameMenu* carousel = h.scene().findComponent<VrelGameMenu>();
        ASSERT_NE(carousel, nullptr);
        const auto& l = carousel->layout();
        auto fraction = [&](zf::Vec4 px) {
            return zf::Vec4(px.x / screen.x, px.y / screen.y, px.z / screen.x, px.w / screen.y);
        };
        const zf::Canvas* own = nullptr;  // the carousel draws over every canvas
        for (auto [name, rect] : {std::pair{"carousel home", l.home}, std::pair{"carousel picture", l.picture},
                                  std::pair{"carousel play", l.play}, std::pair{"carousel next", l.next},
                                  std::pair{"carousel back", l.back}})
            all.push_back({name, own, fraction(rect), true});
        EXPECT_EQ(clashes(all), std::vector<std::string>{}) << screen.x << "x" << screen.y;
    }
}

}  // namespace
}  // namespace game
