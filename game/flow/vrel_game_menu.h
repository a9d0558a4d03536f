#pragma once
#include <array>

#include "game/flow/carousel_page.h"
#include "platform/core/class_info.h"

namespace game {

// The self-drawn level carousel: one page per level with its picture and a play button when
// unlocked (from the stored level-cleared flags, read on every pass) or its locked picture,
// next and back buttons, and a home button. Its layout is fixed when it is created.
class VrelGameMenu : public zf::ComponentOf<VrelGameMenu> {
public:
    static constexpr const char* kClassName = "VrelGameMenu";
    static void describe(zf::ClassBuilder<VrelGameMenu>& b);

    // The skin's custom styles of the buttons.
    static constexpr int kHomeStyle = 7;
    static constexpr int kNextStyle = 8;
    static constexpr int kPlayStyle = 9;
    static constexpr int kBackStyle = 10;
    static constexpr int kLastPage = kCarouselPages - 1;

    // --- scene settings ----------------------------------------------------------------------
    zf::TextureRef GameLevel1, Gamelevel2, Gamelevel3;
    zf::TextureRef LevelLocked2, LevelLocked3, LevelLocked4, LevelLocked5, LevelLocked6;
    zf::TextureRef skins;
    zf::AudioClipPtr buttonClick;

    // --- runtime -----------------------------------------------------------------------------
    // The page shown, 0 to 5.
    int counter = 0;
    // Screen size in pixels when the component was created; never updated.
    float SW = 0.0f, SH = 0.0f;

    // The page table, in page order.
    static const std::array<CarouselPage, kCarouselPages>& pages();

    // Reads the screen size and fixes the layout.
    void onCreated() override;
    void beforeFirstFrame() override { counter = 0; }
    // Draws the carousel and handles its buttons (several passes a frame).
    void onGuiPass() override;
    // Starts the device's busy spinner in its large style.
    void Load();

    // Whether page `page` is unlocked by the store now.
    bool unlocked(int page) const;

    // The layout, in GUI pixels (x, y, width, height).
    struct Layout {
        zf::Vec4 home, picture, play, next, back;
    };
    const Layout& layout() const { return layout_; }

private:
    void click();

    Layout layout_{};
};

}  // namespace game
