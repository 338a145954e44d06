#pragma once
/// A camera's picture on the screen, read from the camera's render texture at each paint: a texture that is gone
/// (the camera released, a photo freed) paints nothing instead of a stale picture.

#include <functional>

#include "engine/render/render_target.h"
#include "engine/ui/widgets/image.h"

namespace vesk {

class CameraPicture : public ui::Image {
public:
    /// Answers the texture to show now, or null.
    using Source = std::function<render::RenderTarget*()>;

    explicit CameraPicture(std::string typeName = "CameraPicture") : ui::Image(std::move(typeName)) {}

    void SetSource(Source source);
    /// A render texture kept elsewhere, followed through its handle.
    void SetTarget(render::RenderTarget* target);
    void Clear() { SetSource(nullptr); }
    /// The texture that would be painted now; null when there is none.
    render::RenderTarget* current() const { return source_ ? source_() : nullptr; }

    std::optional<Vec2> measureContent(float maxWidth) const override;
    void paintContent(ui::Painter& painter) const override;

private:
    Source source_;
};

}  // namespace vesk
