#pragma once
/// Paints an element tree: background, image, border and content of each element, through its transform, with the
/// opacity of its ancestors multiplied in and the clip of those that hide their overflow.

#include "engine/ui/element.h"
#include "engine/ui/paint/painter.h"

namespace vesk::ui {

void paintTree(const Element& root, Painter& painter, render::Rect clip, ImageSource* images);

}  // namespace vesk::ui
