#pragma once
/// The feed of input the app layer hands the panel each frame: pointers with ids in screen pixels, keys by name,
/// typed text, input-method composition, the wheel and the window's focus.

#include <string>
#include <variant>

#include "engine/core/math.h"

namespace vesk::ui {

enum class PointerAction : std::uint8_t { Down, Move, Up, Cancel, Leave };

struct PointerInput {
    PointerAction action = PointerAction::Move;
    int pointerId = 0;    ///< a finger's id, or kMousePointer
    Vec2 screenPosition;  ///< screen pixels, y down
    bool mouse = false;   ///< a mouse moves with no button held; a finger only touches
    int button = 0;       ///< mouse button, 0 the primary
};

/// The pointer id of the mouse; fingers use their own non-negative ids.
inline constexpr int kMousePointer = -1;

struct KeyInput {
    std::string key;  ///< the platform's key name: "Escape", "Left", "Q"
    bool down = true;
    bool repeat = false;  ///< a key held down, repeated by the system
};

/// Text committed by the keyboard or input method.
struct TextInput {
    std::string text;
};

/// Text the input method is still composing, shown under the caret until it is committed.
struct CompositionInput {
    std::string text;
    int cursor = 0;  ///< in characters
    int selectionLength = 0;
};

struct WheelInput {
    Vec2 screenPosition;
    Vec2 delta;  ///< lines; y positive away from the user
};

/// The window lost or regained focus; losing it cancels every pointer.
struct FocusInput {
    bool focused = false;
};

using InputEvent = std::variant<PointerInput, KeyInput, TextInput, CompositionInput, WheelInput, FocusInput>;

}  // namespace vesk::ui
