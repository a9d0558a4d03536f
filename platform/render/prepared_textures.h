#pragma once
#include <optional>
#include <string_view>

#include "platform/render/texture_image.h"

namespace zf {

// The texture recipes' pixels made ahead of their first use, on any thread and without GL (a
// worker does it while the window opens), for the whole process. The pixels are those
// TextureRecipes::make gives at its usual size.
class PreparedTextures {
public:
    // Makes recipe `name`'s pixels now unless they are made or were taken; nothing for an
    // unknown name. Safe beside take() on other threads.
    static void prepare(std::string_view name);
    // The pixels of recipe `name`: the prepared ones the first time (waiting for a making under
    // way on another thread), made afresh after that; nullopt for an unknown name.
    static std::optional<TextureImage> take(std::string_view name);
};

}  // namespace zf
