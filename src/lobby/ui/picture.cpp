/*
 * Turns the key of a picture reference into an element's background style, skipping unset
 * references.
 */
#include "lobby/ui/picture.h"

#include <fmt/format.h>

#include "engine/ui/element.h"

namespace vesk::ui {

bool ShowPicture(Element& element, const AssetRef& picture) {
    if (!picture.isSet()) return false;
    element.setStyle("background-image", fmt::format("url(\"{}\")", picture.key));
    return true;
}

}  // namespace vesk::ui
