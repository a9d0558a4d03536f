#include "platform/scenes/scene_load_error.h"

namespace zf {

namespace {

std::string compose(const std::string& file, const std::string& path, const std::string& what) {
    std::string out = file;
    if (!path.empty()) out += ": " + path;
    return out + ": " + what;
}

}  // namespace

SceneLoadError::SceneLoadError(std::string file, std::string path, std::string what)
    : std::runtime_error(compose(file, path, what)),
      file_(std::move(file)),
      path_(std::move(path)),
      problem_(std::move(what)) {}

}  // namespace zf
