#pragma once
/// Flex layout of an element tree: flex lines with wrap, growing and shrinking, alignment on both axes, absolute
/// positions against the parent's padding box, and percentages of the parent's content box. Elements that are not
/// displayed take no room and keep the boxes of their last layout.

#include "engine/ui/element.h"

namespace vesk::ui {

/// Lays out `root` as a box of exactly `size`, placed at `origin` in its parent, and everything under it.
void layoutTree(Element& root, Vec2 size, Vec2 origin = {0, 0});

}  // namespace vesk::ui
