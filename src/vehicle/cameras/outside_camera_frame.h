#pragma once
/// How the outside camera frames one vehicle, put on the object it circles (the car's "Body"). The camera circles a
/// point `aimHeight` above that object's origin, stands `distanceScale` times the rig's distances from it and starts
/// `startPitch` above it, so that a long, tall vehicle is seen whole from behind, and the camera never stands over or
/// inside it. A car without one is circled about its origin at the rig's own distances and pitch.

#include "engine/scene/component.h"

namespace vesk {

class OutsideCameraFrame : public scene::Component {
public:
    OutsideCameraFrame() = default;
    OutsideCameraFrame(float distanceScale, float aimHeight, float startPitch)
        : distanceScale(distanceScale), aimHeight(aimHeight), startPitch(startPitch) {}

    float distanceScale = 1.0f;  ///< times the rig's 4-8 m
    float aimHeight = 0.0f;      ///< m above the object's origin
    float startPitch = 45.0f;    ///< degrees above the horizontal, within the rig's 5-85
};

}  // namespace vesk
