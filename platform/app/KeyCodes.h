#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tq {

// The key codes key events carry.
namespace Keys {
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int ENTER = 13;
inline constexpr int ESCAPE = 27;
inline constexpr int SPACE = 32;
inline constexpr int END = 35;
inline constexpr int HOME = 36;
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
inline constexpr int DELETE = 46;
// Digits are '0'..'9' (48..57) and letters 'A'..'Z' (65..90), as on the key caps.
}  // namespace Keys

// The key code of a window system key (an SDL_Keycode); none for keys we do not map.
std::optional<int> keyCodeFromSdl(int sdlKeycode);

// The character a key types, as key events carry it (lower-case letters unless shifted); 0
// for keys that type none. Typed text itself reaches fields as text input.
std::uint32_t charCodeOf(int keyCode, bool shift = false);

// The key code of a key name as scripts write it: ENTER, ESCAPE, SPACE, LEFT, RIGHT, UP, DOWN,
// BACKSPACE, TAB, DELETE, HOME, END, or a single letter or digit.
std::optional<int> keyCodeFromName(std::string_view name);

}  // namespace tq
