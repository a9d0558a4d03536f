/*
 * Reads a file whole within the content size limit and parses it, naming it in errors by its last
 * path component alone.
 */
#include "platform/core/json_file.h"

#include <stdexcept>
#include <string>

#include "platform/core/file_reader.h"
#include "platform/core/json_reader.h"

namespace zf {

nlohmann::json readJsonFile(const std::filesystem::path& file) {
    const std::string where = file.filename().string();
    std::string text;
    try {
        text = readFileLimited(file, kMaxContentFileBytes);
    } catch (const FileReadError& e) {
        // problem() leaves out the full path that what() starts with.
        throw std::runtime_error(where + ": cannot be opened (" + e.problem() + ")");
    }
    return parseJsonText(text, where);
}

}  // namespace zf
