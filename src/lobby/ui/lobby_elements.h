#pragma once
/// The lobby's screen elements by the type names its layout documents use.

#include "engine/ui/layout_document.h"

namespace vesk::ui {

void registerLobbyElements(ElementFactory& factory = ElementFactory::main());

}  // namespace vesk::ui
