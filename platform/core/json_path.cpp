/*
 * Builds JSON pointers one step at a time, by key or by index.
 */
#include "platform/core/json_path.h"

namespace zf {

std::string jsonPathKey(const std::string& path, std::string_view key) {
    std::string out = path + "/";
    for (char c : key) {
        // Key "a/b~c" under path "" gives "/a~1b~0c".
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string jsonPathIndex(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

}  // namespace zf
