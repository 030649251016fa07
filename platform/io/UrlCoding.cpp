/*
 * Converts text to and from percent escapes. The two decoders share hexAt, whose -1 marks a
 * malformed escape that is then copied through unchanged; urlDecode emits raw bytes, while
 * unescape treats each escape as a character code and emits its UTF-8. On the encoding side,
 * formEncode builds on percentEncode, which works byte by byte.
 */
#include "platform/io/UrlCoding.h"

#include <cstdint>

#include "platform/io/Utf8.h"

namespace tq {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of `count` hex digits at text[at], or -1 when they are not all there.
long hexAt(std::string_view text, size_t at, size_t count) {
    if (at + count > text.size()) return -1;
    long v = 0;
    for (size_t i = 0; i < count; ++i) {
        int d = hexValue(text[at + i]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

bool isHighSurrogate(long u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(long u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string urlDecode(std::string_view text, std::string_view keepEncoded) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        long v = text[i] == '%' ? hexAt(text, i + 1, 2) : -1;
        // A kept escape copies just its "%" here; the next rounds copy its digits as plain text.
        // Decoded output is not scanned again, so "%2541" becomes "%41", not "A".
        if (v >= 0 && keepEncoded.find(static_cast<char>(v)) == std::string_view::npos) {
            out += static_cast<char>(v);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '%') {
            if (i + 1 < text.size() && text[i + 1] == 'u') {
                long u = hexAt(text, i + 2, 4);
                if (u >= 0) {
                    i += 6;
                    if (isHighSurrogate(u) && i + 1 < text.size() && text[i] == '%' && text[i + 1] == 'u') {
                        long low = hexAt(text, i + 2, 4);
                        // hexAt's -1 fails this test too, so a broken second escape leaves the
                        // first a lone surrogate and is then handled by itself.
                        if (isLowSurrogate(low)) {
                            // "%uD83D%uDE00": 0x3D << 10 is 0xF400, plus 0x200 and 0x10000 gives
                            // U+1F600.
                            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                            i += 6;
                            continue;
                        }
                    }
                    // A lone surrogate has no UTF-8 form.
                    appendUtf8(out, isHighSurrogate(u) || isLowSurrogate(u) ? 0xFFFD : static_cast<std::uint32_t>(u));
                    continue;
                }
            }
            long v = hexAt(text, i + 1, 2);
            if (v >= 0) {
                // A code, not a byte: "%E9" becomes the two bytes C3 A9, where urlDecode would
                // give the single byte E9.
                appendUtf8(out, static_cast<std::uint32_t>(v));
                i += 3;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string percentEncode(std::string_view text, bool (*keep)(unsigned char byte)) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case, every byte escaped, so the string does not grow while encoding.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (keep(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string percentEncode(std::string_view text) {
    return percentEncode(text, [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.' || c == '~';
    });
}

std::string formEncode(const FormFields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Works even when the first key and value are empty, since "=" has been written by then.
        if (!out.empty()) out += '&';
        out += percentEncode(key);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

}  // namespace tq
