/*
 * Walks the text from the front, copying what is printable and escaping the rest. ASCII is handled
 * byte by byte; anything higher goes through a UTF-8 decoder, whose result decides between a
 * verbatim copy, a code point escape and a single byte escape.
 */
#include "engine/core/LogEscape.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendByte(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// Writes exactly four digits, enough for the caller's largest value, 0x2029; 0x2028 gives 2, 0, 2,
// 8.
void AppendCodePoint(std::string& out, uint32_t code) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point;
// 0 when the first byte does not start one.
size_t DecodeUtf8(std::string_view text, uint32_t& code) {
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    uint32_t min = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 80 A8 goes 0x2, 0x80, 0x2028.
        code = (code << 6) | (next & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // A value below min was encoded in more bytes than it needs, as E0 80 80 for zero.
    return code < min || code > 0x10FFFF || surrogate ? 0 : length;
}

bool AppendNamed(std::string& out, char c) {
    switch (c) {
        case '\n': out += "\\n"; return true;
        case '\r': out += "\\r"; return true;
        case '\t': out += "\\t"; return true;
        // Keeps a literal backslash and n in the input distinct from an escaped line break.
        case '\\': out += "\\\\"; return true;
        default: return false;
    }
}

}  // namespace

std::string EscapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        if (byte < 0x80) {
            if (!AppendNamed(out, text[0])) {
                if (byte < 0x20 || byte == 0x7F)
                    AppendByte(out, byte);
                else
                    out += text[0];
            }
            text.remove_prefix(1);
            continue;
        }
        uint32_t code = 0;
        const size_t length = DecodeUtf8(text, code);
        if (length == 0) {
            // Only one byte is consumed, so a valid character right after a broken sequence still
            // decodes.
            AppendByte(out, byte);
            text.remove_prefix(1);
        } else {
            if (code <= 0x9F || code == 0x2028 || code == 0x2029)
                AppendCodePoint(out, code);
            else
                out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return out;
}

}  // namespace engine
