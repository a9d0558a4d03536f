#include "platform/render/gl_driver_preload.h"

namespace zf {

// The browser's WebGL is its own: there is no driver library to load ahead.
void preloadGlDriver() {}

}  // namespace zf
