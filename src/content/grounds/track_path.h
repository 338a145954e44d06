#pragma once
/// A smooth path on a scene object, in the object's own frame, with its parameter running 0..1 along it: the track
/// that a flight camera follows over an item.

#include "engine/animation/spline.h"
#include "engine/scene/component.h"

namespace vesk::content {

class TrackPath : public scene::Component {
public:
    explicit TrackPath(animation::Spline spline = {}) : spline(std::move(spline)) {}
    animation::Spline spline;

    std::unique_ptr<scene::Component> clone() const override { return std::make_unique<TrackPath>(spline); }
};

}  // namespace vesk::content
