/*
 * Switches a mirror's camera and schedules its place in the drawing order. The constructor starts
 * a routine that sets the depth at the end of the frame, and the destructor stops it.
 */
#include "vehicle/mirrors/real_mirror.h"

#include "engine/render/scene/camera_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/base/coroutine_agent.h"

namespace vesk {

namespace {

/// The first enabled camera that draws to the screen.
render::CameraView* mainCamera(scene::World& world) {
    // The active scene is searched before the kept one; cameras with a target draw into a picture
    // and are passed over.
    for (scene::Scene* s : {&world.activeScene(), &world.keptScene()})
        for (auto* v : s->findComponents<render::CameraView>())
            if (v->enabled() && !v->settings.target) return v;
    return nullptr;
}

Task<> placeAfterMainView(Handle<render::CameraView> cam) {
    co_await EndOfFrame();
    // The camera may have been destroyed during the wait, so the handle is resolved only now.
    // Without a main camera the depth stays as it was.
    auto* c = cam.get();
    if (!c) co_return;
    if (auto* main = mainCamera(c->world())) c->depth = main->depth + 1;
}

}  // namespace

RealMirror::RealMirror(scene::SceneObject& camObj) : camObj_(&camObj) {
    if (auto* c = camObj.getComponent<render::CameraView>()) cam_ = Handle<render::CameraView>(c);
    if (auto* agent = base::CoroutineAgent::Instance(); agent && cam_)
        depthRoutine_ = agent->StartCoroutine(placeAfterMainView(cam_));
}

RealMirror::~RealMirror() {
    if (auto* agent = base::CoroutineAgent::Instance()) agent->StopCoroutine(depthRoutine_);
}

void RealMirror::Enable(bool value) {
    if (value == enable_) return;
    enable_ = value;
    if (auto* c = cam_.get()) c->setEnabled(value);
}

}  // namespace vesk
