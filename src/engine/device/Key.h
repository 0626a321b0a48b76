#pragma once

namespace Engine {

/// A key of the keyboard, by what is written on it. A phone's back button is `Escape`.
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Enter, Space, Tab, Backspace, Delete, Home, End, PageUp, PageDown,
    Left, Right, Up, Down, Shift, Control, Alt,
};
// clang-format on

inline constexpr int KeyCount = static_cast<int>(Key::Alt) + 1;

} // namespace Engine
