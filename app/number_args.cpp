#include "app/number_args.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace app {
namespace {

// The text as given, quoted, cut so a pasted megabyte does not become the message.
std::string quotedText(const std::string& text) {
    constexpr std::size_t kMax = 32;
    return "\"" + (text.size() > kMax ? text.substr(0, kMax) + "..." : text) + "\"";
}

[[noreturn]] void refuse(const std::string& option, const std::string& text, const std::string& expected) {
    throw std::invalid_argument(option + " " + quotedText(text) + ": expected " + expected);
}

}  // namespace

std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

double parseNumberArg(const std::string& option, const std::string& text, double min, double max) {
    const std::string expected = "a number from " + shortNumber(min) + " to " + shortNumber(max);
    double value = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, value);
    // from_chars also reads "nan" and "inf", which pass every < and > test: check finiteness first.
    if (text.empty() || r.ptr != end || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
        refuse(option, text, expected);
    if (r.ec == std::errc::result_out_of_range || !std::isfinite(value) || value < min || value > max)
        refuse(option, text, expected);
    return value;
}

long long parseWholeArg(const std::string& option, const std::string& text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, value);
    if (text.empty() || r.ec != std::errc() || r.ptr != end || value < min || value > max)
        refuse(option, text, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}

unsigned long long parseSeedArg(const std::string& option, const std::string& text) {
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no sign for unsigned types, so "-1" stops at the first character.
    auto r = std::from_chars(text.data(), end, value);
    if (text.empty() || r.ec != std::errc() || r.ptr != end)
        refuse(option, text, "a whole number from 0 to 18446744073709551615");
    return value;
}

}  // namespace app
