#pragma once
#include <string>

// Numbers given on the command line. Each throws std::invalid_argument naming the option, the text
// as given (cut when long) and the range expected; the bounds print short ("1e+09", not 300 digits).
namespace app {

// A finite decimal number within [min, max]; NaN, infinities and anything past the range are refused.
double parseNumberArg(const std::string& option, const std::string& text, double min, double max);
// A whole number within [min, max]; a value too large for 64 bits is refused, not saturated.
long long parseWholeArg(const std::string& option, const std::string& text, long long min, long long max);
// A whole number from 0 to 2^64 - 1 (a seed); a sign or anything past 64 bits is refused.
unsigned long long parseSeedArg(const std::string& option, const std::string& text);

// A number as a person writes it: "0.0001", "1e+09", "60".
std::string shortNumber(double value);

}  // namespace app
