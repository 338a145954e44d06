#pragma once
/// The demonstration director on a lesson scene's demonstration root: plays one timeline on frame time.

#include "engine/animation/timeline.h"
#include "engine/core/clock.h"
#include "engine/scene/component.h"

namespace vesk {

class DirectorComponent : public scene::Component {
public:
    animation::Director director;

protected:
    void update() override { director.update(Clock::main().deltaTime()); }
};

}  // namespace vesk
