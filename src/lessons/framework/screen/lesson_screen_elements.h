#pragma once
/// Makes the driving screen's own elements known to layout documents by their type names: "LessonMainUI",
/// "LessonSwitchMode", "AttentionTextView", and the road checklist's "K3StepsView" and "K3StepItemView".

#include "engine/ui/layout_document.h"

namespace vesk {

void registerLessonScreen(ui::ElementFactory& factory = ui::ElementFactory::main());

}  // namespace vesk
