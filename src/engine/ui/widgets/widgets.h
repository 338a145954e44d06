#pragma once
/// The toolkit's widgets by the type names that layout documents use: Label, Image, Button, CheckBox, Slider,
/// ProgressBar, TextField, ScrollView, ListView, MeshElement, PathPainter and BlurPanel.

#include "engine/ui/layout_document.h"

namespace vesk::ui {

/// Registers every widget type with a factory (the main one unless another is given).
void registerWidgets(ElementFactory& factory = ElementFactory::main());

/// "true" or "false", as attributes write a switch; throws `StyleError` for anything else.
bool parseSwitch(std::string_view attribute, std::string_view value);
/// A number as an attribute writes it; throws `StyleError` when it is not one.
float parseNumber(std::string_view attribute, std::string_view value);

}  // namespace vesk::ui
