#pragma once
/// A particle system that lives on a scene object: it moves with the object and steps with the frame.

#include <memory>

#include "engine/render/particles.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace vesk::render {

class ParticleEmitter : public scene::Component {
public:
    explicit ParticleEmitter(ParticleSettings settings = {}) : system(std::move(settings)) {}

    ParticleSystem system;

    /// Places the burst at the object first, so that it starts where the object is now.
    void burst(int count) {
        system.pose = Transform{object().position(), object().rotation(), Vec3(1)};
        system.burst(count);
    }

protected:
    void update() override;
};

}  // namespace vesk::render
