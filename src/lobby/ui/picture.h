#pragma once
/// Pictures of the lobby's catalogues on screen elements: a catalogue reference names a packaged picture, which
/// becomes the element's background image.

#include "foundation/data/asset_ref.h"

namespace vesk::ui {

class Element;

/// Shows the picture as the element's background; false, leaving the element as it was, when the reference names
/// nothing.
bool ShowPicture(Element& element, const AssetRef& picture);

}  // namespace vesk::ui
