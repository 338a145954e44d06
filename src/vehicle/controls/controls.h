#pragma once
/// Makes the driving controls known to layout documents by their type names.

#include "engine/ui/layout_document.h"

namespace vesk {

void registerControls(ui::ElementFactory& factory = ui::ElementFactory::main());

}  // namespace vesk
