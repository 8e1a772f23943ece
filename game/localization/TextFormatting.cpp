/*
 * Checks and formats translated patterns and upper-cases UTF-8 text. FormatOrKeep lets a pattern
 * reach the engine's formatter only after IsWellFormed has walked its braces, with
 * CheckPlaceholder judging each single opening one. ToUpper decodes a code point, maps it with
 * UpperOf and encodes it again, and ToUpperOutsideTags applies that to the stretches between tags.
 */
#include "game/localization/TextFormatting.h"

#include "game/core/Extensions.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks one placeholder starting after its '{'; returns the index after its '}' or npos.
size_t CheckPlaceholder(std::string_view p, size_t i, size_t argCount) {
    size_t start = i;
    size_t index = 0;
    while (i < p.size() && IsDigit(p[i])) index = index * 10 + static_cast<size_t>(p[i++] - '0');
    // Rejects "{}", where no digit was read, and an index past the arguments: with two arguments
    // "{1}" passes and "{2}" fails.
    if (i == start || index >= argCount) return std::string_view::npos;
    size_t close = p.find('}', i);
    if (close == std::string_view::npos) return std::string_view::npos;
    std::string_view rest = p.substr(i, close - i);
    // Only an alignment or a format may follow the number, so "{0:F1}" passes and "{0 }" does not.
    if (!rest.empty() && rest[0] != ',' && rest[0] != ':') return std::string_view::npos;
    if (rest.find('{') != std::string_view::npos) return std::string_view::npos;
    return close + 1;
}

// Decodes one UTF-8 code point at i; false (i unchanged) for a malformed sequence.
bool Decode(std::string_view s, size_t& i, char32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the number of bytes to follow: 0xD0 is 110 in its top
    // three bits, so one follows. A continuation byte in lead position gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
    // The mask keeps the payload bits of the lead byte: five, four or three for one, two or three
    // further bytes. For 0xD0 0xB0 it leaves 0x10, and the loop then makes 0x10 * 64 + 0x30 =
    // 0x430.
    cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Moved only after every byte has passed, so on failure the caller can copy one byte and try
    // again at the next.
    i += static_cast<size_t>(extra) + 1;
    return true;
}

// The inverse of Decode: 0x410 lies below 0x800 and becomes the two bytes 0xD0 0x90.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Maps one code point to one code point; a letter outside the ranges below, such as 0xDF, comes
// back as it is.
char32_t UpperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    // 0xF7 is the division sign, which sits among the letters but has no case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
        // Latin Extended-A pairs: upper then lower, odd-first in 0x139-0x148 and 0x179-0x17E.
        bool oddFirst = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // 0x101 is odd and maps to 0x100, while 0x13A lies in an odd-first range and maps to
        // 0x139.
        bool lower = oddFirst ? c % 2 == 0 : c % 2 == 1;
        return lower ? c - 1 : c;
    }
    if (c == 0x131) return 'I';                                   // dotless i
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek
    if (c == 0x3C2) return 0x3A3;                                 // final sigma
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;                // Cyrillic а-я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;                // Cyrillic ѐ-џ
    return c;
}

}  // namespace

bool TextFormatting::IsWellFormed(std::string_view p, size_t argCount) {
    for (size_t i = 0; i < p.size();) {
        char c = p[i];
        // Doubled braces are tested first, so "{{0}}" is literal text and not a placeholder.
        if ((c == '{' || c == '}') && i + 1 < p.size() && p[i + 1] == c) {
            i += 2;
        } else if (c == '{') {
            i = CheckPlaceholder(p, i + 1, argCount);
            if (i == std::string_view::npos) return false;
        } else if (c == '}') {
            return false;
        } else {
            ++i;
        }
    }
    return true;
}

std::string TextFormatting::FormatOrKeep(std::string_view pattern, std::span<const engine::FormatArg> args) {
    if (!IsWellFormed(pattern, args.size())) return std::string(pattern);
    std::string out;
    engine::FormatArgsTo(out, pattern, args);
    return out;
}

std::vector<engine::FormatArg> TextFormatting::Owned(std::vector<engine::FormatArg> args) {
    // Only text arguments can refer to characters held elsewhere, so the other kinds stay as they
    // are.
    for (auto& a : args)
        if (a.kind() == engine::FormatArg::Kind::Text) a = engine::FormatArg::Owned(std::string(a.text()));
    return args;
}

std::string TextFormatting::ToUpper(std::string_view text) {
    std::string out;
    // No mapping in UpperOf needs more bytes than its source letter, so this capacity is enough.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        if (Decode(text, i, cp))
            Encode(UpperOf(cp), out);
        else
            out += text[i++];  // malformed bytes pass through unchanged
    }
    return out;
}

std::string TextFormatting::ToUpperOutsideTags(std::string_view text) {
    int visible = 0;
    std::string out;
    // The end of the last tag copied. The matches must come in text order without overlap, or the
    // stretch lengths below would be wrong.
    size_t from = 0;
    for (const auto& tag : Extensions::GetRegexMatchedRichTextTagCollection(text, visible)) {
        out += ToUpper(text.substr(from, tag.index - from));
        out += tag.value;
        from = tag.index + tag.value.size();
    }
    out += ToUpper(text.substr(from));
    return out;
}
