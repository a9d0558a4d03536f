#pragma once
#include "platform/core/class_info.h"

namespace game {

// The arena's screen: the cursor locked from the start until Escape goes down, a "Restart"
// button at the top left that loads scene 0, and the crosshair in the middle of the screen.
class GUICtrl : public zf::ComponentOf<GUICtrl> {
public:
    static constexpr const char* kClassName = "GUICtrl";
    static void describe(zf::ClassBuilder<GUICtrl>& b);

    zf::TextureRef sightTexture;
    // Crosshair scale.
    float sightSize = 1.0f;
    // The crosshair texture's size in pixels: textures carry no size of their own yet.
    int sightTextureWidth = 64;
    int sightTextureHeight = 64;

    // The crosshair rectangle (x, y, width, height) on a screen of that size: centred on the
    // screen's whole-number halves (rounded toward zero before the subtraction).
    static zf::Vec4 sightRect(float screenWidth, float screenHeight, float textureWidth, float textureHeight,
                              float size);

    // Locks the cursor.
    void beforeFirstFrame() override;
    // Escape going down unlocks the cursor; nothing locks it again.
    void everyFrame() override;
    // The "Restart" button, then the crosshair.
    void onGuiPass() override;

    // What "Restart" does, for other controls to call too: back to scene 0.
    void Restart();
};

}  // namespace game
