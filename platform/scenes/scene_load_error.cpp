#include "platform/scenes/scene_load_error.h"

#include "platform/core/utf8.h"

namespace zf {

namespace {

// A value quoted from the file (a megabyte of name) must not become a megabyte of message: the
// middle goes, the start (what is wrong) and the end (where it was placed) stay.
std::string bounded(std::string text) {
    // The library's syntax errors quote the bytes last read, which may be anything; an id may hold a NUL.
    text = printableText(text);
    constexpr std::size_t kHead = 300, kTail = 120;
    if (text.size() <= kHead + kTail + 16) return text;
    const std::size_t cut = text.size() - kHead - kTail;
    return text.substr(0, kHead) + "...(" + std::to_string(cut) + " bytes)..." + text.substr(text.size() - kTail);
}

std::string compose(const std::string& file, const std::string& path, const std::string& what) {
    std::string out = file;
    if (!path.empty()) out += ": " + path;
    return out + ": " + what;
}

}  // namespace

SceneLoadError::SceneLoadError(std::string file, std::string path, std::string what)
    : std::runtime_error(compose(bounded(file), bounded(path), bounded(what))),
      file_(std::move(file)),
      path_(std::move(path)),
      problem_(bounded(std::move(what))) {}

}  // namespace zf
