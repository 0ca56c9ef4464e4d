// json_text.h - a string as a JSON string literal, for the few messages the server writes.
//
// What the server writes goes out in WebSocket text frames, which must be UTF-8: a browser
// fails the whole connection on one bad byte. Window titles and tooltips come from panel files
// and modules, which may be in an 8-bit encoding, so whatever is not UTF-8 is replaced by
// U+FFFD, a byte at a time.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace host {

// The length of the well-formed UTF-8 sequence at s[at] (no overlong forms, no surrogates,
// nothing past U+10FFFF), or 0 when none starts there.
inline size_t utf8_sequence_length(const std::string &s, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(at);
    if (c < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;   // overlong below
        if (c == 0xED) high = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;   // overlong below
        if (c == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (at + length > s.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

inline std::string json_string(const std::string &s) {
    std::string out = "\"";
    for (size_t at = 0; at < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[at]);
        const size_t length = utf8_sequence_length(s, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
            at += 1;
        } else if (length > 1) {
            out.append(s, at, length);
            at += length;
        } else {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += char(c);
            } else if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                out += char(c);
            }
            at += 1;
        }
    }
    return out + "\"";
}

}  // namespace host
