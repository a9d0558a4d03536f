#pragma once
#include <array>
#include <optional>

#include "platform/core/class_info.h"

namespace zf {

class Image;

// What the player sees when hurt: a red flash over the screen whose strength follows the health
// lost lately (a leaky sum that drains with `flashFade` seconds' time constant), and a red edge
// on the side the hurt came from (front is the top edge, behind the bottom), fading over
// `markerTime`. The images' colours keep their rgb; the indicator sets their alpha.
class HurtIndicator : public ComponentOf<HurtIndicator> {
public:
    static constexpr const char* kClassName = "HurtIndicator";
    static void describe(ClassBuilder<HurtIndicator>& b);

    // Edges by their place in `edges` and in edgeWeights.
    enum Edge { Front, Right, Back, Left };

    Ref<Image> flash;
    Ref<Image> front;
    Ref<Image> right;
    Ref<Image> back;
    Ref<Image> left;
    // Whose facing "front" means (the view); the indicator's own object when unset.
    Ref<SceneObject> view;
    // Flash alpha per health point lost lately, and its ceiling.
    float alphaPerPoint = 0.06f;
    float maxFlash = 0.6f;
    float flashFade = 0.4f;
    float markerAlpha = 0.8f;
    float markerTime = 0.8f;

    void beforeFirstFrame() override;
    // Drains the flash and the edges and shows them.
    void everyFrame() override;

    // The player lost `amount` health, from a body at `from` when one is known.
    void hurt(float amount, std::optional<Vec3> from = std::nullopt);

    // Degrees clockwise from straight ahead to `from`, seen from `at` facing `forward` along the
    // ground, in (-180, 180]; 0 when `from` is straight above or at the same place.
    static float bearing(Vec3 at, Vec3 forward, Vec3 from);
    // How strongly each edge shows a hurt from `bearingDegrees` (front, right, back, left): the
    // cosine toward each edge, none for edges facing away.
    static std::array<float, 4> edgeWeights(float bearingDegrees);

    float flashAlpha() const;
    const std::array<float, 4>& edges() const { return edges_; }

private:
    void show();

    float recent_ = 0.0f;
    std::array<float, 4> edges_{};
};

}  // namespace zf
