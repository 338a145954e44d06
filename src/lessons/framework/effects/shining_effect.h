#pragma once
/// Makes an object and everything under it pulse in transparency, fading out and back in for ever: a mark that
/// asks to be looked at.

#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/component.h"

namespace vesk {

class ShiningEffect : public scene::Component {
public:
    static constexpr const char* kNoRenderers = "renderers is null.";

    float speed = 0.5f;  ///< s of one fade

    /// The colour every pulsing surface has now.
    Vec4 colour() const { return colour_; }

protected:
    void start() override;
    void onDestroy() override;

private:
    std::vector<std::shared_ptr<render::Material>> materials_;
    Vec4 colour_{1};
    Handle<animation::Tween> tween_;
};

}  // namespace vesk
