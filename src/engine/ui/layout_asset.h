#pragma once
/// A layout document held by the addressable store, so that a page can load one by its address.

#include <memory>

#include "engine/ui/layout_document.h"

namespace vesk::ui {

struct LayoutAsset {
    std::shared_ptr<const LayoutDocument> layout;
};

}  // namespace vesk::ui
