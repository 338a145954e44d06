#pragma once
/// The speedometer and the rev counter: a needle turned from the value, lightly smoothed, over a 110-degree arc.

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/ui/element.h"

namespace vesk {

class GaugeView : public ui::Element {
public:
    float value() const { return currentValue_; }
    void setValue(float v);
    bool visible() const;
    void setVisible(bool v);
    void Release() { needle_.reset(); }

    float angle() const { return angle_; }
    float startAngle() const { return startAngle_; }
    float endAngle() const { return endAngle_; }
    float maxValue() const { return maxValue_; }
    ui::Element* needle() const { return needle_.get(); }

protected:
    GaugeView(std::string typeName, float startAngle, float endAngle, float maxValue, float needleSmoothing);

private:
    Handle<ui::Element> needle_;
    float startAngle_, endAngle_;
    float needleSmoothing_;  ///< weight of the previous angle
    float currentValue_ = 0;
    float maxValue_;
    float angle_ = 0;  ///< degrees
    float preAngle_ = 0;
    Connection layout_;
};

/// Speed in km/h, 0 to 240.
class SpeedGaugeView : public GaugeView {
public:
    SpeedGaugeView() : GaugeView("SpeedGaugeView", 505, 395, 240, 0.1f) {}
};

/// The car's revs, 0 to 1.5.
class RPMGaugeView : public GaugeView {
public:
    RPMGaugeView() : GaugeView("RPMGaugeView", 502, 396, 1.5f, 0.1f) {}
};

}  // namespace vesk
