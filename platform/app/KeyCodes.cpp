/*
 * Translates between three ways of naming a key: the window system's codes, the codes that key
 * events carry, and the names scripts use. Window keys and script names both lead to the same
 * event codes, and the character is then worked out from such a code and the shift state. The
 * functions keep no state, and a key they don't know gives an empty result, or 0 for a character.
 */
#include "platform/app/KeyCodes.h"

#include <SDL2/SDL_keycode.h>

#include <array>
#include <utility>

namespace tq {

std::optional<int> keyCodeFromSdl(int key) {
    // SDL numbers its letter keys by their lower-case characters, while event codes use capitals:
    // SDLK_c becomes 'A' + 2, which is 67.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    // Keypad digits become the same codes as the main row, so handlers can't tell them apart.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return '1' + (key - SDLK_KP_1);
    switch (key) {
        // SDL numbers keypad 0 after keypad 9, so it falls outside the range test above.
        case SDLK_KP_0: return '0';
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Keys::ENTER;
        case SDLK_ESCAPE: return Keys::ESCAPE;
        case SDLK_SPACE: return Keys::SPACE;
        case SDLK_LEFT: return Keys::LEFT;
        case SDLK_UP: return Keys::UP;
        case SDLK_RIGHT: return Keys::RIGHT;
        case SDLK_DOWN: return Keys::DOWN;
        case SDLK_BACKSPACE: return Keys::BACKSPACE;
        case SDLK_TAB: return Keys::TAB;
        case SDLK_DELETE: return Keys::DELETE;
        case SDLK_HOME: return Keys::HOME;
        case SDLK_END: return Keys::END;
        default: return std::nullopt;
    }
}

std::uint32_t charCodeOf(int keyCode, bool shift) {
    // Code 65 gives 97 ('a') without shift and 65 ('A') with it.
    if (keyCode >= 'A' && keyCode <= 'Z') return static_cast<std::uint32_t>(shift ? keyCode : keyCode - 'A' + 'a');
    switch (keyCode) {
        case Keys::SPACE:
        case Keys::ENTER:
        case Keys::ESCAPE:
        case Keys::BACKSPACE:
        case Keys::TAB: return static_cast<std::uint32_t>(keyCode);
        // Shift doesn't change a digit: 55 gives '7' either way. Arrows, HOME, END and DELETE give
        // 0.
        default: return keyCode >= '0' && keyCode <= '9' ? static_cast<std::uint32_t>(keyCode) : 0;
    }
}

std::optional<int> keyCodeFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 12> named{{
        {"ENTER", Keys::ENTER},
        {"ESCAPE", Keys::ESCAPE},
        {"SPACE", Keys::SPACE},
        {"LEFT", Keys::LEFT},
        {"UP", Keys::UP},
        {"RIGHT", Keys::RIGHT},
        {"DOWN", Keys::DOWN},
        {"BACKSPACE", Keys::BACKSPACE},
        {"TAB", Keys::TAB},
        {"DELETE", Keys::DELETE},
        {"HOME", Keys::HOME},
        {"END", Keys::END},
    }};
    // Whole names must match in capitals: "enter" is not found.
    for (const auto& [n, code] : named)
        if (n == name) return code;
    // Single characters accept either case, so "q" and "Q" both give 81. An empty name or a
    // punctuation mark gives none.
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    }
    return std::nullopt;
}

}  // namespace tq
