/*
 * Turns a site and a problem into a SceneLoadError; `file` must be set first.
 */
#include "platform/scenes/error_site.h"

#include "platform/scenes/scene_load_error.h"

namespace zf {

void ErrorSite::fail(const std::string& path, const std::string& what) const {
    throw SceneLoadError(file->displayName(), path, context.empty() ? what : what + " (in " + context + ")");
}

}  // namespace zf
