/*
 * Builds a pressable row of a box, its tick and a label, and toggles a boolean on each enabled
 * click. Clicks, code and the attribute all change the value through one setter, which keeps the
 * checked state used by sheets in step with it. The tick holds no state and reads its owner's
 * value whenever it paints.
 */
#include "engine/ui/widgets/check_box.h"

#include "engine/ui/paint/painter.h"
#include "engine/ui/widgets/path.h"
#include "engine/ui/widgets/pressable.h"
#include "engine/ui/widgets/widgets.h"

namespace vesk::ui {

namespace {

constexpr float kTickWidth = 0.14f;  // of the mark's side

/// The tick, drawn in its colour when its check box is checked.
class CheckMark : public Element {
public:
    explicit CheckMark(const CheckBox& owner) : Element("CheckMark"), owner_(owner) {}
    void paintContent(Painter& painter) const override {
        if (!owner_.value()) return;
        auto r = layout();
        float side = std::min(r.width, r.height);
        // The tick is drawn in a centred square: a mark 40 by 30 gives a side of 30 and an origin
        // of (5, 0). The points below are fractions of that side.
        Vec2 o((r.width - side) / 2, (r.height - side) / 2);
        Path tick;
        tick.moveTo(o + side * Vec2(0.2f, 0.52f)).lineTo(o + side * Vec2(0.42f, 0.74f));
        tick.lineTo(o + side * Vec2(0.8f, 0.3f));
        UiMesh mesh;
        strokePath(tick, side * kTickWidth, style().colour(StyleProperty::Color).packed(), mesh);
        painter.triangles(render::UiFill::Colour, {}, mesh.vertices, mesh.indices);
    }

private:
    const CheckBox& owner_;
};

}  // namespace

CheckBox::CheckBox(std::string text, std::string typeName) : Element(std::move(typeName)) {
    addClass("check-box");
    keepPressable(*this);
    setStyle("flex-direction", "row");
    setStyle("align-items", "center");
    box_ = &make<Element>();
    box_->addClass("check-box-box");
    box_->setPickingMode(PickingMode::Ignore);
    auto& mark = box_->make<CheckMark>(*this);
    mark.addClass("check-box-mark");
    mark.setPickingMode(PickingMode::Ignore);
    mark.setStyle("flex-grow", "1");
    label_ = &make<Label>(std::move(text));
    label_->addClass("check-box-label");
    label_->setPickingMode(PickingMode::Ignore);
    click_ = on(PointerEventType::Click, [this](PointerEvent&) {
        if (enabledInHierarchy()) setValue(!value_);
    });
}

void CheckBox::setValue(bool value, bool notify) {
    // Both values are stored before listeners run, so they read the new state, and a listener that
    // sets the same value again ends here.
    if (value == value_) return;
    value_ = value;
    setChecked(value);
    if (notify) valueChanged(value);
}

bool CheckBox::setAttribute(std::string_view name, std::string_view value) {
    if (name == "text") {
        setText(std::string(value));
    } else if (name == "value") {
        // A value from mark-up is a starting state, so listeners are not told.
        setValue(parseSwitch(name, value), false);
    } else {
        return Element::setAttribute(name, value);
    }
    return true;
}

}  // namespace vesk::ui
