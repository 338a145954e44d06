#pragma once
/// A smooth path on a scene object, in the object's own frame, with its parameter running 0..1 along it: the track
/// that a flight camera follows over an item. The opening flight finds it as its track.

#include <memory>

#include "engine/animation/spline.h"
#include "engine/scene/component.h"
#include "lessons/framework/effects/opening_animation.h"

namespace vesk::content {

class TrackPath : public AnimTrackPath {
public:
    explicit TrackPath(animation::Spline spline = {}) : spline(std::move(spline)) {
        path = std::make_shared<const animation::Spline>(this->spline);
    }
    animation::Spline spline;

    std::unique_ptr<scene::Component> clone() const override { return std::make_unique<TrackPath>(spline); }
};

}  // namespace vesk::content
