/*
 * Checks text for well-formed UTF-8 and builds repaired or printable copies of it. Both
 * conversions rest on the one scanner, which reports where the first bad sequence starts, or the
 * text's size if there is none.
 */
#include "platform/core/utf8.h"

namespace zf {

std::size_t firstInvalidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // The allowed range of the second byte narrows for E0, ED, F0 and F4: that is what rules out
        // overlong forms, surrogates and code points past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so both
        // fall through to the rejection below.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        // A sequence cut off by the end is rejected here, before its later bytes are read.
        if (n - i < length) return i;
        if (bytes[i + 1] < low || bytes[i + 1] > high) return i;
        for (std::size_t k = 2; k < length; ++k)
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return i;
        i += length;
    }
    return n;
}

bool isValidUtf8(std::string_view text) { return firstInvalidUtf8(text) == text.size(); }

std::string toValidUtf8(std::string_view text) {
    std::string out;
    for (std::size_t bad = firstInvalidUtf8(text); !text.empty(); bad = firstInvalidUtf8(text)) {
        out.append(text.substr(0, bad));
        if (bad == text.size()) break;
        out.append("\xEF\xBF\xBD");
        // Drops just one byte, so the scan restarts right after it: E2 82 41 gives two replacement
        // characters, then "A".
        text.remove_prefix(bad + 1);
    }
    return out;
}

std::string printableText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char c : toValidUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of multi-byte characters are all 0x80 or above and pass unchanged; a newline
        // becomes \x0a.
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    }
    return out;
}

}  // namespace zf
