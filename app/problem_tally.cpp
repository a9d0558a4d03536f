/*
 * Groups problems by their kind text, keeps a count and the first example of each, and turns them
 * into messages on request.
 */
#include "app/problem_tally.h"

#include <algorithm>

#include "platform/core/utf8.h"

namespace app {

namespace {

// An entry quoted from a file is any bytes of any length.
std::string quotable(const std::string& text) {
    constexpr std::size_t kMax = 80;
    std::string out = zf::printableText(text);
    // The cut leaves room for the dots but may split a multi-byte character, so the text is made
    // valid UTF-8 after it.
    if (out.size() > kMax) out = zf::toValidUtf8(out.substr(0, kMax - 3)) + "...";
    return out;
}

}  // namespace

void ProblemTally::add(const std::string& kind, const std::string& example) {
    auto it = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.name == kind; });
    if (it == kinds_.end()) {
        kinds_.push_back({kind, quotable(example), 1});
        return;
    }
    // Later examples are dropped, so memory grows with the kinds, not the entries.
    ++it->count;
}

std::vector<std::string> ProblemTally::lines() const {
    std::vector<std::string> out;
    for (const Kind& k : kinds_) {
        if (k.count == 1) out.push_back(k.first + ": " + k.name + "; ignored");
        else out.push_back(std::to_string(k.count) + " entries: " + k.name + "; ignored (the first: " + k.first + ")");
    }
    return out;
}

}  // namespace app
