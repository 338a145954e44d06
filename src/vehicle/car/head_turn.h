#pragma once
/// The driver's head turn: the eye turns to a yaw and back, easing in and out, each way in `legSeconds`. It ends
/// early, quietly, when the eye is gone.

#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/scene/scene_object.h"

namespace vesk {

/// `startYaw` receives the yaw the turn starts from (degrees, -180..180), where it also ends.
Task<> turnHead(Handle<scene::SceneObject> eye, float yaw, float legSeconds, float& startYaw);

}  // namespace vesk
