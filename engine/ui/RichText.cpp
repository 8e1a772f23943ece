/*
 * Turns UTF-8 text with optional style tags into one record per code point. At a '<' Parse lets
 * ApplyTag change a StyleState that lives for that call only; when ApplyTag refuses, the '<' is
 * decoded like any other character. Each character then takes the innermost open size and colour,
 * or the base values, and a style combined from the base and the open tags.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <string>

namespace engine {
namespace {

// Sizes and colours each nest this deep; a 33rd open tag of one kind is refused and so shows as
// text.
constexpr int kMaxDepth = 32;

// A fixed stack, so parsing allocates nothing of its own.
template <class T>
struct Stack {
    T items[kMaxDepth];
    int count = 0;
    bool Push(T v) {
        if (count == kMaxDepth) return false;
        items[count++] = v;
        return true;
    }
    bool Pop() {
        if (count == 0) return false;
        --count;
        return true;
    }
};

struct NamedColor {
    const char* name;
    Color32 color;
};

constexpr NamedColor kColors[] = {
    {"aqua", {0, 255, 255, 255}},      {"black", {0, 0, 0, 255}},        {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},     {"cyan", {0, 255, 255, 255}},     {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},   {"green", {0, 128, 0, 255}},      {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},    {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}},   {"maroon", {128, 0, 0, 255}},     {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},     {"orange", {255, 165, 0, 255}},   {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},         {"silver", {192, 192, 192, 255}}, {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}},   {"yellow", {255, 255, 0, 255}},
};

// Only a matching pair is removed; the size test keeps a lone quote from counting as both ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// The whole value must be a number: "12px", an empty value, a leading '+' and an overflowing
// number all fail.
bool ParseInt(std::string_view v, int& out) {
    v = Unquote(v);
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size();
}

// Bold and italic are counters, so in <b><b>x</b>y</b> the y is still bold. Sizes and colours are
// stacks because closing one brings back the value before it. Each kind is tracked apart, so tags
// may overlap, as in <b><i></b></i>.
struct StyleState {
    int bold = 0;
    int italic = 0;
    int materials = 0;
    Stack<int> sizes;
    Stack<Color32> colors;

    // Tags add to the base style and cannot take from it: <b> over an Italic base gives
    // BoldItalic.
    FontStyle Style(FontStyle base) const {
        bool b = bold > 0 || base == FontStyle::Bold || base == FontStyle::BoldItalic;
        bool i = italic > 0 || base == FontStyle::Italic || base == FontStyle::BoldItalic;
        if (b && i) return FontStyle::BoldItalic;
        if (b) return FontStyle::Bold;
        return i ? FontStyle::Italic : FontStyle::Normal;
    }
};

// Applies the tag between '<' and '>' (exclusive); false when it is not a tag we know.
bool ApplyTag(std::string_view tag, StyleState& s) {
    // Names match exactly, so "B" or "b " is not a tag and stays visible.
    if (tag == "b") return ++s.bold, true;
    if (tag == "i") return ++s.italic, true;
    if (tag == "/b") return s.bold > 0 ? (--s.bold, true) : false;
    if (tag == "/i") return s.italic > 0 ? (--s.italic, true) : false;
    if (tag == "/size") return s.sizes.Pop();
    if (tag == "/color") return s.colors.Pop();
    if (tag == "/material") return s.materials > 0 ? (--s.materials, true) : false;
    size_t eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = tag.substr(0, eq), value = tag.substr(eq + 1);
    if (name == "size") {
        int size = 0;
        // Push comes last, so a bad or non-positive size leaves the stack as it was.
        return ParseInt(value, size) && size > 0 && s.sizes.Push(size);
    }
    if (name == "color") {
        Color32 c;
        return RichText::ParseColor(value, c) && s.colors.Push(c);
    }
    if (name == "material") {
        int index = 0;
        // The index is checked and dropped; the count only lets </material> find its opening tag.
        return ParseInt(value, index) && (++s.materials, true);
    }
    return false;
}

}  // namespace

bool RichText::ParseColor(std::string_view value, Color32& out) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        // Only #RRGGBB and #RRGGBBAA pass; shorter hex forms are refused here, before the general
        // parser sees them.
        if (value.size() != 7 && value.size() != 9) return false;
        Color c;
        if (!Color::TryParseHtml(value, c)) return false;
        out = Color32(c);
        return true;
    }
    for (const auto& named : kColors) {
        if (value == named.name) {
            out = named.color;
            return true;
        }
    }
    return false;
}

// The caller must keep i below text.size(). Every path moves i forward by at least one byte, so a
// loop over bad text still ends.
char32_t RichText::DecodeUtf8(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The lead byte's high bits give the number of bytes that follow: 110 one, 1110 two, 11110
    // three. Other leads and sequences cut off by the end of the text use up one byte.
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three more bytes. For
    // C3 A9, 0xC3 gives 3, and 3 << 6 | 0x29 is 0xE9.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Stops at the offending byte, not after it, since it may begin a character: C3 41
            // reads as U+FFFD, then 'A'.
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return code;
}

void RichText::AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void RichText::Parse(std::string_view text, bool richText, const TextCharStyle& base, std::vector<TextChar>& out) {
    StyleState s;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            // In "a < b <b>x" the first '<' pairs with the only '>', giving the unknown tag " b
            // <b". Only that '<' is then drawn, and the real tag gets its own try later.
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1), s)) {
                i = close + 1;
                continue;
            }
        }
        char32_t code = DecodeUtf8(text, i);
        int size = s.sizes.count ? s.sizes.items[s.sizes.count - 1] : base.size;
        Color32 color = s.colors.count ? s.colors.items[s.colors.count - 1] : base.color;
        out.push_back({code, size, s.Style(base.style), color});
    }
}

}  // namespace engine
