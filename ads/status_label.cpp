/*
 * Sets the text of a label found by its object's name on each call, so no pointer is kept between
 * calls.
 */
#include "ads/status_label.h"

#include "platform/core/scene.h"
#include "platform/gui/text_label.h"

namespace ads {

void writeStatus(const zf::Component& caller, std::string_view objectName, const std::string& text) {
    if (zf::SceneObject* o = caller.scene().find(objectName))
        if (auto* label = o->get<zf::TextLabel>()) label->setText(text);
}

}  // namespace ads
