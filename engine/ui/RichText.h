#pragma once
// RichText: turns a text string into the characters a text draws, each with its
// own size, style and colour. Tags: <b>, <i>, <size=N>, <color=#RRGGBB[AA]> or
// <color=name>, <material=N> (read and dropped: canvases draw with one material),
// each closed by </b>, </i>, </size>, </color>, </material>. A tag it does not
// know, a closing tag with nothing open, or a '<' with no '>' stays as text.
// The text is UTF-8; one character is one code point.
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Font.h"

namespace engine {

struct TextChar {
    char32_t code = 0;
    int size = 14;
    FontStyle style = FontStyle::Normal;
    Color32 color{255, 255, 255, 255};
};

struct TextCharStyle {
    int size = 14;
    FontStyle style = FontStyle::Normal;
    Color32 color{255, 255, 255, 255};
};

class RichText {
public:
    // Appends the visible characters of `text` to out (tags parsed only with richText).
    static void Parse(std::string_view text, bool richText, const TextCharStyle& base, std::vector<TextChar>& out);
    // The code point at text[i]; moves i past it. Bad bytes read as U+FFFD.
    static char32_t DecodeUtf8(std::string_view text, size_t& i);
    // Appends a code point as UTF-8.
    static void AppendUtf8(char32_t code, std::string& out);
    // A colour name or #hex as tags accept it.
    static bool ParseColor(std::string_view value, Color32& out);
};

}  // namespace engine
