#include "platform/core/json_reader.h"

#include <vector>

#include "platform/core/json_error.h"
#include "platform/core/json_path.h"

namespace zf {

namespace {

using nlohmann::json;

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

// Builds the document as the library's own builder does, and knows at every event where in the
// document it is, so that each refusal names its JSON path.
class CheckedBuilder {
public:
    CheckedBuilder(std::string_view text, const std::string& file, std::size_t maxDepth)
        : text_(text), file_(file), maxDepth_(maxDepth) {}

    json take() { return std::move(root_); }

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(json::number_integer_t v) { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return put(v); }
    bool number_float(json::number_float_t v, const std::string&) { return put(v); }
    bool string(std::string& v) { return put(std::move(v)); }
    bool binary(json::binary_t& v) { return put(std::move(v)); }

    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& k) {
        Frame& top = frames_.back();
        top.key = std::move(k);
        if (top.value->contains(top.key)) fail(path(), "duplicate key");
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        // 406: a number that a double cannot hold ("1e999"); it sits where the next value goes.
        if (e.id == 406) fail(path(), "the number " + token + " is past the range of a double");
        fail(lineAndColumn(text_, position), "JSON " + syntaxProblem(e.what()));
    }

private:
    struct Frame {
        json* value;
        std::string key = {};
        std::size_t index = 0;
    };

    [[noreturn]] void fail(const std::string& place, const std::string& problem) const {
        throw JsonError(file_, place, problem);
    }

    // Where the next value goes (or the container that is open, after its last element).
    std::string path() const {
        std::string out;
        for (const Frame& f : frames_) out = f.value->is_object() ? jsonPathKey(out, f.key) : jsonPathIndex(out, f.index);
        return out;
    }

    json* place(json&& v) {
        if (frames_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame& top = frames_.back();
        if (top.value->is_array()) {
            ++top.index;
            return &top.value->emplace_back(std::move(v));
        }
        json& slot = (*top.value)[top.key];
        slot = std::move(v);
        return &slot;
    }

    bool put(json&& v) {
        place(std::move(v));
        return true;
    }

    bool open(json&& container) {
        if (frames_.size() >= maxDepth_)
            fail(path(), "nested deeper than " + std::to_string(maxDepth_) + " levels of objects and arrays");
        // The parent's index already counts this element; the path of what is inside must not.
        const bool inArray = !frames_.empty() && frames_.back().value->is_array();
        json* opened = place(std::move(container));
        if (inArray) --frames_.back().index;
        frames_.push_back({opened});
        return true;
    }

    bool close() {
        frames_.pop_back();
        if (!frames_.empty() && frames_.back().value->is_array()) ++frames_.back().index;
        return true;
    }

    std::string_view text_;
    const std::string& file_;
    std::size_t maxDepth_;
    json root_;
    std::vector<Frame> frames_;
};

}  // namespace

json parseJsonText(std::string_view text, const std::string& file, std::size_t maxDepth) {
    CheckedBuilder builder(text, file, maxDepth);
    json::sax_parse(text, &builder);
    return builder.take();
}

}  // namespace zf
