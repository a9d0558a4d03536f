#include "platform/scenes/scene_file.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/file_reader.h"
#include "platform/scenes/json_support.h"
#include "platform/scenes/scene_load_error.h"

namespace zf {

namespace {

// nlohmann reports a byte offset; authors need a line and column (1-based, counting bytes).
std::string lineAndColumn(std::string_view text, std::size_t byte) {
    if (byte > 0) --byte;  // the offset points one past the offending character
    if (byte > text.size()) byte = text.size();
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message without its "[json.exception...] parse error at ...:" prefix.
std::string syntaxProblem(const std::string& message) {
    auto at = message.find("syntax error");
    if (at == std::string::npos) {
        at = message.find("] ");
        if (at != std::string::npos) at += 2;
    }
    return at == std::string::npos ? message : message.substr(at);
}

// The library keeps the last of two equal keys without a word; in hand-written content the
// first one is then silently ignored, so a repeated key is an error, named by its JSON path.
class DuplicateKeyCheck {
public:
    explicit DuplicateKeyCheck(const std::string& displayName) : displayName_(displayName) {}

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                // Deeper nesting than any scene needs would only make the recursive steps after
                // parsing (copies, error texts) run out of stack.
                if (frames_.size() >= SceneFile::kMaxDepth)
                    throw SceneLoadError(displayName_, path(),
                                         "nested deeper than " + std::to_string(SceneFile::kMaxDepth) +
                                             " levels of objects and arrays");
                frames_.push_back({event == E::object_start});
                break;
            case E::object_end:
            case E::array_end:
                frames_.pop_back();
                elementDone();
                break;
            case E::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second) throw SceneLoadError(displayName_, path(), "duplicate key");
                break;
            }
            case E::value: elementDone(); break;
        }
        return true;
    }

private:
    struct Frame {
        bool object;
        std::set<std::string> keys = {};
        std::string key = {};
        std::size_t index = 0;
    };

    void elementDone() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    std::string path() const {
        std::string out;
        for (const Frame& f : frames_) out = f.object ? jsonPathKey(out, f.key) : jsonPathIndex(out, f.index);
        return out;
    }

    const std::string& displayName_;
    std::vector<Frame> frames_;
};

}  // namespace

SceneFile::SceneFile(std::string displayName, std::shared_ptr<const nlohmann::json> root)
    : displayName_(std::move(displayName)), root_(std::move(root)) {}

SceneFile SceneFile::parse(std::string displayName, std::string_view text) {
    try {
        auto root = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text, DuplicateKeyCheck(displayName)));
        return SceneFile(std::move(displayName), std::move(root));
    } catch (const nlohmann::json::parse_error& e) {
        throw SceneLoadError(std::move(displayName), lineAndColumn(text, e.byte),
                             "JSON " + syntaxProblem(e.what()));
    } catch (const nlohmann::json::out_of_range& e) {
        // A number past a double's range ("1e400") comes without a position; the library quotes the
        // number, so its first place in the text is taken as where it is.
        const std::string message = e.what();
        std::size_t where = text.size();
        if (auto open = message.find('\''), close = message.rfind('\'');
            open != std::string::npos && close > open + 1)
            where = std::min(where, text.find(message.substr(open + 1, close - open - 1)));
        throw SceneLoadError(std::move(displayName), lineAndColumn(text, where == text.size() ? where : where + 1),
                             "JSON " + syntaxProblem(message));
    }
}

SceneFile SceneFile::read(const std::filesystem::path& file, std::string displayName) {
    std::string bytes;
    try {
        bytes = readFileLimited(file, kMaxContentFileBytes);
    } catch (const FileReadError& e) {
        throw SceneLoadError(std::move(displayName), "", e.what());
    }
    return parse(std::move(displayName), bytes);
}

void SceneFile::fail(const std::string& path, const std::string& what) const {
    throw SceneLoadError(displayName_, path, what);
}

}  // namespace zf
