#pragma once
/// The app's element kit by the type names that layout documents use.

#include "engine/ui/layout_document.h"

namespace vesk::ui {

/// Registers every kit element with a factory (the main one unless another is given).
void registerKit(ElementFactory& factory = ElementFactory::main());

}  // namespace vesk::ui
