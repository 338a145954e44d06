/*
 * At start, gives each mesh renderer under the object that has a material a private copy of it,
 * then runs one endless tween that writes a single colour to all the copies. `colour_` is both
 * what the tween reads and what it writes, and the tween ends with the component.
 */
#include "lessons/framework/effects/shining_effect.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace vesk {

void ShiningEffect::start() {
    std::vector<render::MeshRenderer*> renderers;
    object().getComponentsInChildren(renderers);
    renderers.erase(std::remove_if(renderers.begin(), renderers.end(), [](auto* r) { return !r->material; }),
                    renderers.end());
    if (renderers.empty()) {
        log::error("{}", kNoRenderers);
        return;
    }
    // Each surface gets a material of its own, so that a material shared with other objects stays as it is.
    for (auto* renderer : renderers) {
        auto own = std::make_shared<render::Material>(*renderer->material);
        own->transparent = true;
        renderer->material = own;
        materials_.push_back(std::move(own));
    }
    // The first surface's colour becomes the shared one: the tween's first write gives it to the
    // others too. Only alpha then moves, from its present value to 0 and back.
    colour_ = materials_.front()->colour;
    Vec4 faded(Vec3(colour_), 0);
    tween_ = Handle<animation::Tween>(&animation::Tweens::main()
                                           .to<Vec4>([this] { return colour_; },
                                                     [this](Vec4 value) {
                                                         colour_ = value;
                                                         for (auto& material : materials_) material->colour = value;
                                                     },
                                                     faded, speed)
                                           .setEase(animation::Ease::InOutQuart)
                                           .setLoops(animation::kEndlessLoops, animation::LoopType::Yoyo)
                                           .setOwner(Handle<Trackable>(this)));
}

// The tween's callbacks capture `this`, so it must not outlive the component. The handle is empty
// when no renderer was found.
void ShiningEffect::onDestroy() {
    if (auto* tween = tween_.get()) tween->kill();
}

}  // namespace vesk
