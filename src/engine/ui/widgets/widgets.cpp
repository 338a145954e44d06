/*
 * Ties the type names used in layout documents to the widget classes, and turns attribute text
 * into switches and numbers. The parsers throw StyleError with the attribute's name and the
 * refused text, so a widget that parses before it calls its setter stays unchanged on bad input.
 */
#include "engine/ui/widgets/widgets.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

#include "engine/ui/widgets/blur_panel.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/check_box.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/list_view.h"
#include "engine/ui/widgets/mesh_element.h"
#include "engine/ui/widgets/path_painter.h"
#include "engine/ui/widgets/progress_bar.h"
#include "engine/ui/widgets/scroll_view.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text_field.h"

namespace vesk::ui {

void registerWidgets(ElementFactory& factory) {
    factory.add<Label>("Label");
    factory.add<Image>("Image");
    factory.add<Button>("Button");
    factory.add<CheckBox>("CheckBox");
    factory.add<Slider>("Slider");
    factory.add<ProgressBar>("ProgressBar");
    factory.add<TextField>("TextField");
    factory.add<ScrollView>("ScrollView");
    factory.add<ListView>("ListView");
    factory.add<MeshElement>("MeshElement");
    factory.add<PathPainter>("PathPainter");
    factory.add<BlurPanel>("BlurPanel");
}

bool parseSwitch(std::string_view attribute, std::string_view value) {
    // The match is exact: "True", "1" and an empty value are refused.
    if (value == "true") return true;
    if (value == "false") return false;
    throw StyleError(fmt::format("{} must be true or false, not \"{}\"", attribute, value));
}

float parseNumber(std::string_view attribute, std::string_view value) {
    float number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value has to be consumed: "12px" stops at the p and is refused, as are an empty
    // value, a leading space or plus sign, and a number too large for a float.
    if (error != std::errc{} || end != value.data() + value.size())
        throw StyleError(fmt::format("{} must be a number, not \"{}\"", attribute, value));
    return number;
}

}  // namespace vesk::ui
