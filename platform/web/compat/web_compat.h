#pragma once
// What the web build's C++ library (emscripten's older libc++) lacks of C++20, in the standard's own
// names, so that the game's sources build unchanged. Included before every source of the web build
// only; the desktop's library has all of it.
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <experimental/coroutine>
#include <iterator>
#include <ranges>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace std {

// Coroutines: the compiler speaks the C++20 protocol; the library still keeps its types
// under std::experimental.
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

#ifndef __cpp_lib_bit_cast
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

// ranges::move over a whole range (the library has the iterator form only).
namespace ranges {
template <class In, class Out>
struct in_out_result {
    In in;
    Out out;
};
template <class Range, class Out>
in_out_result<iterator_t<Range>, Out> move(Range&& range, Out out) {
    auto in = std::ranges::begin(range);
    for (; in != std::ranges::end(range); ++in, ++out) *out = std::move(*in);
    return {in, out};
}
}  // namespace ranges

namespace zf_web_compat {

// from_chars for floating point, as the standard says for chars_format::general: no leading space
// or '+', no hexadecimal, "inf"/"nan" taken; out of range leaves the value alone.
template <class T>
from_chars_result floatFromChars(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || !(*p == '.' || (*p >= '0' && *p <= '9') || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    // strtod would read "0x1p3" as hexadecimal; the general format stops after the 0.
    const bool hexPrefix = *p == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X');
    const string text(first, hexPrefix ? p + 1 : last);
    char* end = nullptr;
    errno = 0;
    const T parsed = is_same_v<T, float> ? strtof(text.c_str(), &end) : strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}

}  // namespace zf_web_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return zf_web_compat::floatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return zf_web_compat::floatFromChars(first, last, value);
}

}  // namespace std
