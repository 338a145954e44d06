#pragma once
/// Pointer events as elements receive them. Each goes down the tree from the document's root to its target
/// (trickle) and back up (bubble); stopping it lets the current element's remaining handlers run.

#include <cstdint>

#include "engine/core/math.h"

namespace vesk::ui {

class Element;

enum class PointerEventType : std::uint8_t { Down, Move, Up, Cancel, Leave, Click, Wheel, Count };

enum class Phase : std::uint8_t { TrickleDown, BubbleUp };

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    int pointerId = 0;
    Vec2 position;  ///< panel units
    Vec2 delta;     ///< panel units since the pointer's previous event; wheel: its delta in lines
    double timeMs = 0;
    bool mouse = false;
    bool pressed = false;  ///< whether the pointer is down (a hovering mouse is not)
    int button = 0;
    Element* target = nullptr;
    Element* currentTarget = nullptr;
    Phase phase = Phase::BubbleUp;

    /// The position in the current element's own box, before its transforms.
    Vec2 localPosition() const;

    /// Ends the event's travel after the current element's handlers.
    void stopPropagation() { stopped = true; }
    bool propagationStopped() const { return stopped; }

private:
    bool stopped = false;
};

}  // namespace vesk::ui
