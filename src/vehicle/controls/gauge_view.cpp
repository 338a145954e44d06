/*
 * Turns a value into a needle angle, smoothed from call to call. The needle is looked up at the
 * first geometry change; values set earlier are kept but turn nothing.
 */
#include "vehicle/controls/gauge_view.h"

#include <algorithm>

#include "vehicle/controls/control_style.h"

namespace vesk {

GaugeView::GaugeView(std::string typeName, float startAngle, float endAngle, float maxValue, float needleSmoothing)
    : Element(std::move(typeName)),
      startAngle_(startAngle),
      endAngle_(endAngle),
      needleSmoothing_(needleSmoothing),
      maxValue_(maxValue) {
    layout_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) {
        needle_ = find("Needle");
        layout_.disconnect();
    });
}

void GaugeView::setValue(float v) {
    currentValue_ = v;
    auto* needle = needle_.get();
    if (!needle) return;
    preAngle_ = angle_;
    float t = std::clamp(currentValue_ / maxValue_, 0.0f, 1.0f);
    // On the speed gauge, 120 gives 505 + 0.5 * 110 = 560. Coming from 505, a smoothing of 0.1
    // leaves a tenth of the gap: 554.5.
    float target = startAngle_ + t * (startAngle_ - endAngle_);
    angle_ = target + (angle_ - target) * std::clamp(needleSmoothing_, 0.0f, 1.0f);
    controls::setRotation(*needle, angle_);
}

bool GaugeView::visible() const {
    return controls::shown(*this);
}

void GaugeView::setVisible(bool v) {
    controls::show(*this, v);
}

}  // namespace vesk
