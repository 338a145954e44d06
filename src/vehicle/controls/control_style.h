#pragma once
/// What the driving controls set on their elements from code while they move: rotation, translation, scale and
/// whether an element is shown. Everything else about their look is in their style sheets.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/ui/element.h"

namespace vesk {

/// How a control reports a pointer gesture to the screen that owns it.
enum class EventType : std::uint8_t { PointerDown = 0, PointerUp = 1, Click = 2, Drag = 3, Count = 4, Invalid = 5 };

namespace controls {

/// Degrees, clockwise on screen.
void setRotation(ui::Element& e, float degrees);
float rotationOf(const ui::Element& e);
/// Panel units, from the laid-out place.
void setTranslate(ui::Element& e, Vec2 offset);
Vec2 translateOf(const ui::Element& e);
void setScale(ui::Element& e, float scale);
float scaleOf(const ui::Element& e);
void show(ui::Element& e, bool shown);
bool shown(const ui::Element& e);
/// The centre of the element's laid-out box moved by its translation, in its parent's space.
Vec2 centreInParent(const ui::Element& e);

}  // namespace controls
}  // namespace vesk
