#pragma once
/// Draws the frame: each camera's view of a `RenderScene` into the screen or a render target (culled, sorted, lit,
/// shadowed, hazed, with sky and particles), the UI's triangles over a target, blurs, and the capture of the
/// finished frame. Static items are batched on their own. The world is drawn into the screen one sample a pixel and
/// its edges smoothed before the UI goes over it (or multisampled, by the settings); the screen is copied to the
/// window at the end of the frame.
///
/// A frame: `beginFrame`, then `draw` for each camera (mirrors and pictures before the views that show them),
/// `drawUi` over the targets, `endFrame`, and the window's `present`. `drawNow` draws a camera at any moment (a
/// photo in mid-update).

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_target.h"

namespace vesk::render {

struct RendererSettings {
    int samples = 0;              ///< multisampling of the screen
    bool edgeSmoothing = true;    ///< of the screen, when it has no samples (`EdgeSmoothing`)
    int shadowMapSize = 2048;     ///< texels a side
    float backdropScale = 0.25f;  ///< size of the blurred backdrop against the screen
    /// Merges opaque static items that share a way of drawing and a layer, a mesh for each cell of this size (m), and
    /// for blocks of cells further off (`StaticBatch`); 0 for none. The merged meshes are kept until the static items
    /// change.
    float staticBatchCell = 100.0f;
};

/// What a frame cost, counted from `beginFrame`.
struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;  ///< items that culling left out of a view, summed over the views
};

class Renderer {
public:
    /// Needs a current GL ES 3.0 context; `screenSize` is the window's drawable size.
    explicit Renderer(glm::ivec2 screenSize, const RendererSettings& settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void resize(glm::ivec2 screenSize);
    glm::ivec2 screenSize() const;
    /// The picture that screen cameras draw into.
    RenderTarget& screen();

    void beginFrame();
    /// Draws one camera's view into its target.
    void draw(const RenderScene& scene, const Camera& camera);
    /// Draws one camera's view at once and finishes its target, so that it can be read straight away.
    void drawNow(const RenderScene& scene, const Camera& camera);
    /// Draws UI triangles over a target (empty: the screen); `panelSize` is the panel in its own pixels and fills
    /// the target. They go into the target's resolved picture, not its samples, so they come after every camera
    /// that draws into it this frame.
    void drawUi(const UiDrawList& list, Vec2 panelSize, Handle<RenderTarget> target = {});
    /// Asks for the screen to be blurred into the backdrop that `UiFill::BackdropBlur` shows; `radius` in backdrop
    /// pixels. The blur is made when the UI first shows the backdrop this frame, from the screen as it is then, so a
    /// frame that shows none pays nothing.
    void updateBackdrop(float radius = 4.0f);
    /// The blurred backdrop's texture, which the UI may also show as a picture.
    TextureRef backdrop() const;
    /// A Gaussian blur of `source` into `destination` (which may be smaller); `radius` in destination pixels.
    void blur(TextureRef source, RenderTarget& destination, float radius);
    /// Finishes every target drawn this frame and copies the screen to the window.
    void endFrame();
    /// The finished frame as a picture.
    Image capture();

    const FrameStats& stats() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vesk::render
