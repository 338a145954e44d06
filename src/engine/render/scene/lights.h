#pragma once
/// Lights and air on scene objects. A scene's `SceneLighting` holds its sun, sky and haze (the first one found
/// counts; without one the day is clear and bright); each `SpotLightView` lights from its object along its +z; each
/// `DarkVolumeView` shades a box round its object from the sun and the sky.

#include "engine/render/environment.h"
#include "engine/scene/component.h"

namespace vesk::render {

class SceneLighting : public scene::Component {
public:
    Environment environment;  ///< its spot lights are ignored; spot lights are objects of their own

    std::unique_ptr<scene::Component> clone() const override {
        auto copy = std::make_unique<SceneLighting>();
        copy->environment = environment;
        return copy;
    }
};

class SpotLightView : public scene::Component {
public:
    SpotLight light;  ///< position and direction come from the object

    std::unique_ptr<scene::Component> clone() const override {
        auto copy = std::make_unique<SpotLightView>();
        copy->light = light;
        return copy;
    }
};

class DarkVolumeView : public scene::Component {
public:
    DarkVolume volume;  ///< its frame comes from the object

    std::unique_ptr<scene::Component> clone() const override {
        auto copy = std::make_unique<DarkVolumeView>();
        copy->volume = volume;
        return copy;
    }
};

}  // namespace vesk::render
