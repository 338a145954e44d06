#pragma once
/// A deduction's photo: the car seen from above at the moment it happened. Records, the result page and its
/// carousel share one photo; `Release` frees the picture for all of them, and a freed photo reads empty.

#include <memory>

#include "engine/render/render_target.h"

namespace vesk {

class Photo {
public:
    explicit Photo(std::unique_ptr<render::RenderTarget> texture) : texture_(std::move(texture)) {}
    /// Null once released.
    render::RenderTarget* texture() const { return texture_.get(); }
    void texture(std::unique_ptr<render::RenderTarget> value) { texture_ = std::move(value); }
    /// Frees the picture; harmless when already freed.
    void Release() { texture_.reset(); }

private:
    std::unique_ptr<render::RenderTarget> texture_;
};

using PhotoPtr = std::shared_ptr<Photo>;

}  // namespace vesk
