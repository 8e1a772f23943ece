#pragma once
// KeyCode: keyboard keys and mouse buttons. Printable keys use their ASCII code,
// so KeyCode::A == 'a'; the rest follow in groups.
#include <cstdint>

namespace engine {

enum class KeyCode : int16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,

    UpArrow = 256, DownArrow, RightArrow, LeftArrow,
    Insert, Home, End, PageUp, PageDown,
    F1 = 270, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift = 290, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand,

    // Mouse buttons read as keys too: GetKey(Mouse0) == GetMouseButton(0).
    Mouse0 = 320, Mouse1, Mouse2, Mouse3, Mouse4,

    Count = 330  // one past the last code
};

constexpr int kMouseButtonCount = 5;

// The key of mouse button `button` (0 left, 1 right, 2 middle).
constexpr KeyCode MouseButtonKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace engine
