/*
 * Gives the class registry the GUI components by name. Each describe pairs a field name with a
 * pointer to the member that holds its value, and registerGuiClasses adds the four classes
 * described here together with MinimapItem, which describes itself beside its own code.
 */
#include "platform/gui/gui_classes.h"

#include "platform/core/registry.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/image.h"
#include "platform/gui/minimap_item.h"
#include "platform/gui/text_label.h"

namespace zf {

// The names are plain strings, so renaming a member leaves its string as it was, and data written
// under the old name depends on that string.
void Canvas::describe(ClassBuilder<Canvas>& b) {
    b.field("sortOrder", &Canvas::sortOrder)
        .field("worldSpace", &Canvas::worldSpace)
        .field("touchControls", &Canvas::touchControls);
}

void TextLabel::describe(ClassBuilder<TextLabel>& b) {
    b.field("text", &TextLabel::text)
        .field("rect", &TextLabel::rect)
        .field("color", &TextLabel::color)
        .field("fontSize", &TextLabel::fontSize)
        .field("align", &TextLabel::align);
}

void Image::describe(ClassBuilder<Image>& b) {
    b.field("sprite", &Image::sprite).field("rect", &Image::rect).field("color", &Image::color);
}

void Button::describe(ClassBuilder<Button>& b) {
    b.field("target", &Button::target)
        .field("operation", &Button::operation)
        .field("argument", &Button::argument)
        .field("caption", &Button::caption)
        .field("rect", &Button::rect)
        .field("color", &Button::color);
}

void registerGuiClasses(Registry& registry) {
    registry.add<Canvas>();
    registry.add<TextLabel>();
    registry.add<Image>();
    registry.add<Button>();
    registry.add<MinimapItem>();
}

}  // namespace zf
