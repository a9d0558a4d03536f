/*
 * Flattens canvases and immediate-mode commands into one list of overlay items, in which later
 * items are drawn over earlier ones. buildOverlay collects and sorts the canvases and gives each a
 * Placement, which knows whether its rects are screen fractions or metres. addCanvas walks the
 * object tree and addElements turns components into items, while addImmediate does the same for
 * commands given on the GUI's own screen. They append to the same vector, so the order of the
 * calls is the order of drawing.
 */
#include "platform/render/overlay_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui.h"
#include "platform/gui/image.h"
#include "platform/gui/screen_element.h"
#include "platform/gui/text_label.h"
#include "platform/render/minimap_overlay.h"

namespace zf {
namespace {

// How buttons look, in pixels at the reference height.
struct ButtonLook {
    float cornerRadius = 10.0f;
    float borderWidth = 2.0f;
    float borderLighten = 0.35f;  // toward white
    float shade = 0.18f;
    // The caption follows the button's height until captionMax stops it: at 720 lines a 50-pixel
    // button gets 24 pixels, and a 100-pixel one gets 34 rather than 48.
    float captionFraction = 0.48f;  // caption em size as a fraction of the button height
    float captionMax = 34.0f;
};
constexpr ButtonLook kButton;
constexpr Vec4 kCaptionColor{1.0f, 1.0f, 1.0f, 1.0f};
// Pictures named by an image, framed (reference pixels).
constexpr float kPictureCorner = 6.0f;
constexpr float kPictureBorder = 1.5f;
// A texture the renderer cannot show yet still marks where it is.
constexpr Vec4 kTexturePlaceholder{0.6f, 0.6f, 0.6f, 0.35f};

// Maps an element's rect to pixels: screen fractions on the screen, metres from a world
// canvas's projected anchor.
struct Placement {
    Vec2 screen;
    bool world = false;
    // The anchor and pixelsPerMetre are read only when `world` is set.
    Vec2 anchor{0.0f};
    float pixelsPerMetre = 0.0f;

    // In the world, offset and size grow by the same factor, so a canvas shrinks as a whole. With
    // the anchor at (640, 360) and 200 pixels per metre, a rect of (-0.5, 0.1, 1, 0.2) becomes
    // (540, 380, 200, 40).
    Vec4 pixels(Vec4 rect) const {
        if (!world) return ScreenRect{rect}.pixels(screen);
        return {anchor.x + rect.x * pixelsPerMetre, anchor.y + rect.y * pixelsPerMetre, rect.z * pixelsPerMetre,
                rect.w * pixelsPerMetre};
    }
    // Font pixels for a label's size (pixels at the reference height, or centimetres in the world).
    float font(float size) const {
        // A size of 18 gives 27 pixels on a 1080-line screen; in the world it is 0.18 m, or 36
        // pixels at 200 per metre.
        return world ? size * kWorldFontMetresPerUnit * pixelsPerMetre : size * screen.y / kReferenceLines;
    }
    // Pixels of a button's look, given at the reference height.
    float look(float referencePixels) const {
        // One reference pixel counts as a centimetre in the world, so a 10-pixel corner is 0.1 m
        // there. look(1.0f) is the plain factor that addButton takes as fontPerRef.
        return world ? referencePixels * pixelsPerMetre / 100.0f : referencePixels * screen.y / kReferenceLines;
    }
};

OverlayItem panel(Vec4 rect, Vec4 color) {
    OverlayItem item;
    item.kind = OverlayItem::Kind::Panel;
    item.rect = rect;
    item.color = color;
    return item;
}

OverlayItem picture(Vec4 rect, std::shared_ptr<const Picture> pic, Vec4 tint = Vec4(1.0f), float rotation = 0.0f) {
    OverlayItem item;
    item.kind = OverlayItem::Kind::Picture;
    item.rect = rect;
    item.color = tint;
    item.picture = std::move(pic);
    item.rotation = rotation;
    return item;
}

// The picture a GUI names, when the GUI has it.
std::shared_ptr<const Picture> findPicture(const Gui* gui, const TextureRef& texture) {
    // A missing GUI and an empty name both give null, so callers need only test the pointer before
    // falling back.
    return gui && !texture.name.empty() ? gui->textures().find(texture.name) : nullptr;
}

// A busy spinner: a ring of dots, the lit one at `angle`, the others fading behind it.
void addSpinner(std::vector<OverlayItem>& out, Vec4 rect, float angle) {
    constexpr int kDots = 10;
    const Vec2 centre{rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
    // The ring's 0.4 plus half a dot's 0.14 reaches 0.47 of the shorter side, which keeps the dots
    // inside the rect.
    const float ring = std::min(rect.z, rect.w) * 0.4f, dot = std::min(rect.z, rect.w) * 0.14f;
    for (int i = 0; i < kDots; ++i) {
        // Sine for x and minus cosine for y put angle 0 at the top and turn clockwise as it grows,
        // because y points down. Each further dot sits 36 degrees behind the one before.
        const float a = glm::radians(angle - 360.0f * static_cast<float>(i) / kDots);
        OverlayItem d = panel({centre.x + ring * std::sin(a) - dot * 0.5f, centre.y - ring * std::cos(a) - dot * 0.5f, dot, dot},
                              Vec4(1.0f, 1.0f, 1.0f, 1.0f - 0.85f * static_cast<float>(i) / kDots));
        // A radius of half the side turns the square panel into a disc.
        d.cornerRadius = dot * 0.5f;
        out.push_back(d);
    }
}

OverlayItem text(Vec4 rect, const std::string& s, Vec4 color, float fontPixels, TextAlign align, TextVertical vertical) {
    OverlayItem item;
    item.kind = OverlayItem::Kind::Text;
    item.rect = rect;
    item.color = color;
    item.text = s;
    item.fontPixels = fontPixels;
    // The layout box repeats the item's rect, so code that moves or resizes a text item must
    // change both.
    item.box.rect = rect;
    item.box.align = align;
    item.box.vertical = vertical;
    return item;
}

TextAlign alignOf(int align) {
    // Values other than 1 and 2, negative ones included, fall back to left.
    return align == 1 ? TextAlign::Center : align == 2 ? TextAlign::Right : TextAlign::Left;
}

void addButton(std::vector<OverlayItem>& out, Vec4 rect, const std::string& caption, Vec4 color, float fontPerRef) {
    OverlayItem body = panel(rect, color);
    // The radius is held to 0.3 of the shorter side so that small buttons keep straight edges: at
    // 720 lines, a button 20 pixels high gets 6 instead of 10.
    body.cornerRadius = std::min(kButton.cornerRadius * fontPerRef, std::min(rect.z, rect.w) * 0.3f);
    // At least one pixel, so the outline survives on small screens and distant canvases.
    body.borderWidth = std::max(1.0f, kButton.borderWidth * fontPerRef);
    // A faint body still gets an outline at least 0.9 opaque. A colour channel of 0.15 is
    // lightened to 0.15 + 0.85 * 0.35 = 0.4475.
    body.borderColor = Vec4(glm::mix(Vec3(color), Vec3(1.0f), kButton.borderLighten), std::max(color.w, 0.9f));
    body.shade = kButton.shade;
    out.push_back(body);
    if (caption.empty()) return;
    const float font = std::min(rect.w * kButton.captionFraction, kButton.captionMax * fontPerRef);
    OverlayItem label = text(rect, caption, kCaptionColor, font, TextAlign::Center, TextVertical::Middle);
    // Without wrapping, a caption that is too wide gets smaller instead of taking a second line.
    label.box.wrap = false;
    label.shrinkToFit = true;
    label.shadow = true;
    out.push_back(label);
}

void addElements(std::vector<OverlayItem>& out, const SceneObject& object, const Placement& at, const Gui* gui,
                 const CameraView& view) {
    for (const auto& c : object.components()) {
        if (!c->isLive()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            Vec4 r = at.pixels(image->rect);
            // The scale is applied after placement and to the width alone, so the left edge stays
            // put; labels and buttons ignore it. A negative scale becomes zero, and the test below
            // then drops the image.
            r.z *= std::max(0.0f, object.localScale().x);
            if (r.z <= 0.0f || r.w <= 0.0f) continue;
            // Tested before the picture lookup, so the minimap wins even if the GUI holds a
            // picture of that name.
            if (image->sprite.name == kMinimapSprite) {
                addMinimap(out, r, image->color, object.scene(), view);
                continue;
            }
            if (auto pic = findPicture(gui, image->sprite)) {
                // A turn about the forward axis turns the picture (a loading spinner).
                out.push_back(picture(r, std::move(pic), image->color, -object.eulerAngles().z));
                continue;
            }
            // Reached when no picture was found: an unnamed sprite stays a plain rectangle, a
            // named one gets the frame below.
            OverlayItem item = panel(r, image->color);
            if (!image->sprite.name.empty()) {
                // Pictures are not drawn yet; a framed panel in the picture's tint stands in.
                item.cornerRadius = at.look(kPictureCorner);
                item.borderWidth = std::max(1.0f, at.look(kPictureBorder));
                item.borderColor = Vec4(glm::mix(Vec3(image->color), Vec3(1.0f), 0.3f), std::max(image->color.w, 0.8f));
            }
            out.push_back(item);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(c.get())) {
            OverlayItem item = text(at.pixels(label->rect), label->text, label->color,
                                    at.font(static_cast<float>(label->fontSize)), alignOf(label->align), TextVertical::Middle);
            item.shadow = true;
            out.push_back(item);
        } else if (const auto* button = dynamic_cast<const Button*>(c.get())) {
            addButton(out, at.pixels(button->rect), button->caption, button->color, at.look(1.0f));
        }
    }
}

// The canvas's elements in scene order; a nested canvas's subtree is its own.
void addCanvas(std::vector<OverlayItem>& out, const SceneObject& object, const Canvas& root, const Placement& at,
               const Gui* gui, const CameraView& view) {
    // An inactive or destroyed object hides its whole subtree, since its children are reached only
    // through it.
    if (!object.activeInScene() || object.isDestroyed()) return;
    // The root's own object has to pass this test. Any other canvas ends the walk, because
    // buildOverlay lists it separately and its elements would otherwise be drawn twice.
    if (const Canvas* own = object.get<Canvas>(); own && own != &root) return;
    addElements(out, object, at, gui, view);
    for (const SceneObject* child : object.children()) addCanvas(out, *child, root, at, gui, view);
}

void addImmediate(std::vector<OverlayItem>& out, const Gui& gui, Vec2 screen) {
    const Vec2 from = gui.screenSize();
    // The axes scale separately: from a 1280-pixel-wide GUI to a 1920-pixel screen, x = 100
    // becomes 150. A GUI size of zero leaves that axis unscaled instead of dividing by zero.
    const Vec2 k{from.x > 0.0f ? screen.x / from.x : 1.0f, from.y > 0.0f ? screen.y / from.y : 1.0f};
    // Font size follows the height alone, so letters are not stretched when the two axes scale
    // differently.
    const float fontPerRef = screen.y / kReferenceLines;
    for (const GuiDrawCommand& cmd : gui.drawCommands()) {
        const Vec4 r{cmd.rect.x * k.x, cmd.rect.y * k.y, cmd.rect.z * k.x, cmd.rect.w * k.y};
        switch (cmd.kind) {
            case GuiDrawCommand::Kind::Texture:
                if (auto pic = findPicture(&gui, cmd.texture)) out.push_back(picture(r, std::move(pic)));
                else out.push_back(panel(r, kTexturePlaceholder));
                break;
            case GuiDrawCommand::Kind::Label: {
                OverlayItem item = text(r, cmd.text, kCaptionColor, kImmediateFontSize * fontPerRef, TextAlign::Left,
                                        TextVertical::Top);
                item.shadow = true;
                out.push_back(item);
                break;
            }
            case GuiDrawCommand::Kind::Button:
                // A styled button is its state's picture alone; without one it is a plain button.
                if (auto pic = findPicture(&gui, cmd.texture)) {
                    out.push_back(picture(r, std::move(pic)));
                    if (!cmd.text.empty()) {
                        // Unlike in addButton, the size follows the height without an upper limit,
                        // and a wide caption is not shrunk.
                        OverlayItem label = text(r, cmd.text, kCaptionColor, r.w * kButton.captionFraction,
                                                 TextAlign::Center, TextVertical::Middle);
                        label.shadow = true;
                        out.push_back(label);
                    }
                } else {
                    addButton(out, r, cmd.text, Vec4(0.15f, 0.15f, 0.15f, 0.85f), fontPerRef);
                }
                break;
            case GuiDrawCommand::Kind::Spinner:
                addSpinner(out, r, cmd.angle);
                break;
            case GuiDrawCommand::Kind::Notice: {
                OverlayItem back = panel(r, Vec4(0.0f, 0.0f, 0.0f, 0.75f));
                back.cornerRadius = r.w * 0.25f;
                out.push_back(back);
                OverlayItem line = text(r, cmd.text, kCaptionColor, kImmediateFontSize * fontPerRef, TextAlign::Center,
                                        TextVertical::Middle);
                line.shrinkToFit = true;
                out.push_back(line);
                break;
            }
        }
    }
}

}  // namespace

std::vector<OverlayItem> buildOverlay(const Scene& scene, const Gui* gui, Vec2 screen, const CameraView& view) {
    struct WorldCanvas {
        const Canvas* canvas;
        // Pixel position in x and y, and in z the depth that drives both the sort and the scale.
        Vec3 projected;
    };
    std::vector<WorldCanvas> world;
    std::vector<const Canvas*> onScreen;
    for (const Canvas* c : scene.findAllComponents<Canvas>()) {
        if (!c->shown()) continue;
        // A world canvas whose position toScreen cannot project is left out with all its elements.
        if (!c->worldSpace) {
            onScreen.push_back(c);
        } else if (auto p = view.toScreen(c->object().position())) {
            world.push_back({c, *p});
        }
    }
    // Larger z is farther, so near canvases end up over far ones. Being stable, the sort does not
    // let canvases of equal depth swap places between frames.
    std::stable_sort(world.begin(), world.end(),
                     [](const WorldCanvas& a, const WorldCanvas& b) { return a.projected.z > b.projected.z; });
    std::stable_sort(onScreen.begin(), onScreen.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

    std::vector<OverlayItem> out;
    for (const WorldCanvas& w : world) {
        Placement at{screen};
        at.world = true;
        at.anchor = Vec2(w.projected);
        at.pixelsPerMetre = view.pixelsPerMetre(w.projected.z);
        addCanvas(out, w.canvas->object(), *w.canvas, at, gui, view);
    }
    for (const Canvas* c : onScreen) addCanvas(out, c->object(), *c, Placement{screen}, gui, view);
    // Comes last so that immediate-mode drawing covers the canvases.
    if (gui) addImmediate(out, *gui, screen);
    return out;
}

}  // namespace zf
