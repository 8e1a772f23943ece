/*
 * Converts colors between RGB, HSV, hex text and bytes, and blends them. Calculations run on
 * floats, while conversion to Color32 does the clamping and rounding, so hex output and byte
 * blending rely on it.
 */
#include "engine/core/Color.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Channel i of a hex string whose channels are `width` digits (1 or 2) long; -1 if not hex.
int HexChannel(std::string_view digits, int i, int width) {
    int value = 0;
    for (int k = 0; k < width; ++k) {
        int d = HexDigit(digits[static_cast<size_t>(i * width + k)]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    // Times 17 repeats the digit: A is 10, and 170 is AA.
    return width == 1 ? value * 17 : value;  // "F" means "FF"
}

}  // namespace

float Color::maxColorComponent() const {
    return Mathf::Max(Mathf::Max(r, g), b);
}

Color Color::Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color from, Color to, float t) {
    return from + (to - from) * t;
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float high = rgb.maxColorComponent();
    float low = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    float delta = high - low;
    v = high;
    s = high > 0.0f ? delta / high : 0.0f;
    // Greys have no hue; returning here also avoids dividing by zero.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    // The largest channel picks the base, 0 for red, 2 for green, 4 for blue, and the other two
    // shift it by at most 1. Yellow (1, 1, 0) gives sector 1, a hue of 1/6.
    if (high == rgb.r) {
        sector = (rgb.g - rgb.b) / delta;
    } else if (high == rgb.g) {
        sector = (rgb.b - rgb.r) / delta + 2.0f;
    } else {
        sector = (rgb.r - rgb.g) / delta + 4.0f;
    }
    // Reds leaning to blue have a negative sector: (1, 0, 0.5) gives -0.5, which wraps to 11/12.
    h = Mathf::Repeat(sector / 6.0f, 1.0f);
}

Color Color::HSVToRGB(float h, float s, float v) {
    float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
    // The cap keeps the index valid if rounding brings sector up to 6.
    int i = Mathf::Min(Mathf::FloorToInt(sector), 5);
    float f = sector - static_cast<float>(i);
    // p is the lowest channel, q falls and t rises across the sector. A hue of 1/3 with full s and
    // v gives i = 2, f = 0 and so (0, 1, 0).
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (i) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

bool Color::TryParseHtml(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int width = n <= 4 ? 1 : 2;
    int channels = static_cast<int>(n) / width;
    // Alpha stays at 255 when the text has only three channels, so "F80" gives 255, 136, 0, 255.
    int value[4] = {0, 0, 0, 255};
    for (int i = 0; i < channels; ++i) {
        value[i] = HexChannel(text, i, width);
        if (value[i] < 0) return false;
    }
    out = Color32(static_cast<uint8_t>(value[0]), static_cast<uint8_t>(value[1]),
                  static_cast<uint8_t>(value[2]), static_cast<uint8_t>(value[3]));
    return true;
}

std::string Color::ToHtmlRGBA(Color c) {
    static const char* digits = "0123456789ABCDEF";
    Color32 bytes = c;
    std::string text;
    for (uint8_t channel : {bytes.r, bytes.g, bytes.b, bytes.a}) {
        text += digits[channel >> 4];
        text += digits[channel & 15];
    }
    return text;
}

Color32 Color32::Lerp(Color32 from, Color32 to, float t) {
    return Color::Lerp(from, to, t);
}

}  // namespace engine
