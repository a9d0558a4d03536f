#include "platform/render/gl_driver_preload.h"

#include <GLES3/gl3.h>
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace zf {
namespace {

// Where Mesa looks for its DRI driver: the folder it is told, else dri/ beside the GL library
// this program was linked with.
std::vector<std::filesystem::path> driverFolders() {
    std::vector<std::filesystem::path> out;
    if (const char* told = std::getenv("LIBGL_DRIVERS_PATH"); told && *told) {
        std::string list = told;
        for (std::size_t from = 0; from <= list.size();) {
            const std::size_t colon = std::min(list.find(':', from), list.size());
            if (colon > from) out.emplace_back(list.substr(from, colon - from));
            from = colon + 1;
        }
        return out;
    }
    Dl_info gl{};
    if (dladdr(reinterpret_cast<void*>(&glGetString), &gl) && gl.dli_fname)
        out.push_back(std::filesystem::path(gl.dli_fname).parent_path() / "dri");
    return out;
}

}  // namespace

void preloadGlDriver() {
    // Loaded as the window will load them: bound at once (RTLD_NOW), so nothing is left to
    // resolve when Mesa opens them itself. The handles are kept: the window needs them anyway.
    for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0"}) dlopen(library, RTLD_NOW | RTLD_LOCAL);
    // Every Mesa driver of a system is one file under many names; the software one always exists.
    for (const std::filesystem::path& folder : driverFolders()) {
        const std::filesystem::path driver = folder / "swrast_dri.so";
        std::error_code ec;
        if (std::filesystem::exists(driver, ec) && dlopen(driver.c_str(), RTLD_NOW | RTLD_LOCAL)) return;
    }
}

}  // namespace zf
