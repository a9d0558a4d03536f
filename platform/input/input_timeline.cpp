/*
 * Turns the text of an input script into a list of events ordered by time. Each line loses its
 * comment, is split into words, and goes to the branch for its verb, which checks the word count
 * before it indexes the words and fills the fields that verb uses. The number helpers accept a
 * word only when it reads whole as a number. A bad line throws a TimelineError, so the caller gets
 * the complete list or nothing.
 */
#include "platform/input/input_timeline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

namespace zf {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// from_chars stops at the first character it can't use, so r.ptr == end is what rejects "1.5x". It
// also reads "inf" and "nan", which isfinite turns away, so no NaN can reach the sort by time in
// parseTimeline.
bool parseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// A number that a float holds without becoming infinite.
bool parseFloat(const std::string& s, float& out) {
    double d = 0;
    if (!parseDouble(s, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// A whole token that reads as a number of type T but is past its range ("1e400.", "99999999999").
template <class T>
bool pastRange(const std::string& s) {
    T value{};
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, value);
    return r.ec == std::errc::result_out_of_range && r.ptr == end;
}

bool parseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// A VALUE: an integer when it reads whole as one, else a float when it reads whole as a number
// ("2.5", "1e3", "3.4e38"), otherwise a string. A number no type can hold is an error (nullopt),
// not a string or an infinity.
std::optional<MessageArg> parseValue(const std::string& s) {
    int i = 0;
    float f = 0;
    if (parseInt(s, i)) return i;
    // Without this step "99999999999" would go on to parseFloat and come back as a rounded float.
    // "99999999999.5" gets past it, because the integer read stops at the dot and not at the end
    // of the word.
    if (pastRange<int>(s)) return std::nullopt;
    if (parseFloat(s, f)) return f;
    double d = 0;
    // "1e400" is caught by the first test and "1e39" by the second. "inf" fails both and so ends
    // up as a string.
    if (pastRange<double>(s) || parseDouble(s, d)) return std::nullopt;  // parses, but no float holds it
    return s;
}

}  // namespace

std::vector<TimelineEvent> parseTimeline(const std::string& text, const std::string& sourceName) {
    std::vector<TimelineEvent> events;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        auto fail = [&](const std::string& what) {
            throw TimelineError(sourceName + ":" + std::to_string(lineNo) + ": " + what);
        };
        // Cuts at the first # wherever it stands, even inside a word, so no name or value can
        // contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::vector<std::string> w = words(raw);
        if (w.empty()) continue;
        if (w.size() < 2) fail("expected SECONDS VERB ARGS");
        TimelineEvent e;
        e.line = lineNo;
        if (!parseDouble(w[0], e.time) || e.time < 0) fail("\"" + w[0] + "\" is not a time in seconds");
        const std::string& verb = w[1];
        // min and max count only the words after the verb; the 2 added stands for the time and the
        // verb. need(2, 2, ...) for tap thus wants exactly four words, and it must run before w[2]
        // is read.
        auto need = [&](std::size_t min, std::size_t max, const char* usage) {
            if (w.size() < min + 2 || w.size() > max + 2) fail(std::string("usage: SECONDS ") + usage);
        };
        auto number = [&](std::size_t i) {
            float f = 0;
            if (!parseFloat(w[i], f)) fail("\"" + w[i] + "\" is not a number a float can hold");
            return f;
        };
        if (verb == "hold" || verb == "release") {
            need(1, 1, verb == "hold" ? "hold NAME" : "release NAME");
            e.verb = verb == "hold" ? TimelineEvent::Verb::Hold : TimelineEvent::Verb::Release;
            e.name = w[2];
        } else if (verb == "axis") {
            // Axis names may hold spaces ("Mouse X"): the name is every word before the value.
            if (w.size() < 4) fail("usage: SECONDS axis NAME VALUE");
            e.verb = TimelineEvent::Verb::Axis;
            e.name = w[2];
            // For "1 axis Mouse X 2.5" there are five words: the loop adds w[3] to give "Mouse X"
            // and stops before w[4], the value. Several spaces inside a name become one.
            for (std::size_t i = 3; i + 1 < w.size(); ++i) e.name += " " + w[i];
            e.value = number(w.size() - 1);
        } else if (verb == "tap") {
            need(2, 2, "tap X Y");
            e.verb = TimelineEvent::Verb::Tap;
            e.point = {number(2), number(3)};
        } else if (verb == "op") {
            need(1, 2, "op Component.operation [INT]");
            e.verb = TimelineEvent::Verb::Op;
            e.name = w[2];
            auto dot = e.name.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == e.name.size())
                fail("\"" + e.name + "\" is not Component.operation");
            if (w.size() == 4) {
                int v = 0;
                if (!parseInt(w[3], v)) fail("\"" + w[3] + "\" is not an integer");
                e.intArg = v;
            }
        } else if (verb == "send") {
            need(2, 3, "send TARGET MESSAGE [VALUE]");
            e.verb = TimelineEvent::Verb::Send;
            e.name = w[2];
            e.message = w[3];
            if (w.size() == 5) {
                std::optional<MessageArg> value = parseValue(w[4]);
                if (!value) fail("\"" + w[4] + "\" is a number past the range of an integer or a float");
                e.arg = std::move(*value);
            }
        } else if (verb == "place") {
            e.verb = TimelineEvent::Verb::Place;
            // An @ on the fourth word picks the anchored form: four words leave the offset at
            // zero, seven take it from w[4] to w[6]. The plain form has six words and takes its
            // point from w[3] to w[5].
            if (w.size() >= 4 && w[3].starts_with("@")) {
                if (w.size() != 4 && w.size() != 7) fail("usage: SECONDS place TARGET @TARGET2 [DX DY DZ]");
                e.name = w[2];
                e.anchor = w[3].substr(1);
                if (e.anchor.empty()) fail("\"@\" needs a target name");
                if (w.size() == 7) e.position = {number(4), number(5), number(6)};
            } else {
                need(4, 4, "place TARGET X Y Z");
                e.name = w[2];
                e.position = {number(3), number(4), number(5)};
            }
        } else if (verb == "pref") {
            need(1, 1, "pref KEY=int:V|float:V|string:V");
            e.verb = TimelineEvent::Verb::Pref;
            e.name = w[2];
        } else {
            fail("unknown verb \"" + verb + "\"");
        }
        events.push_back(std::move(e));
    }
    // Only the time is compared, so it takes a stable sort to keep events with equal times in file
    // order: a hold and a release both at 1.0 stay as written.
    std::stable_sort(events.begin(), events.end(),
                     [](const TimelineEvent& a, const TimelineEvent& b) { return a.time < b.time; });
    return events;
}

}  // namespace zf
