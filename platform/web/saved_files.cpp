#include "platform/core/saved_files.h"

#include <emscripten.h>

namespace zf {

// The page's folders live in memory over the browser's IndexedDB (emscripten's IDBFS): the page's
// script copies them there, one copy at a time, another one following when a save came meanwhile.
void keepSavedFiles() {
    EM_ASM({
        if (Module.zfKeepSavedFiles) Module.zfKeepSavedFiles();
    });
}

}  // namespace zf
