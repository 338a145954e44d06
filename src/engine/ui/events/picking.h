#pragma once
/// Which element of a tree takes a pointer at a point: the last drawn first, through every transform, skipping what
/// is not displayed, hidden, outside a clipping ancestor or set to ignore pointers (which covers that element only).

#include "engine/ui/element.h"

namespace vesk::ui {

Element* pickTree(Element& root, Vec2 panelPoint);

}  // namespace vesk::ui
