#pragma once
/// The program's screen: the window (or, for the drive tool, a window with no display), the renderer, the world's
/// cameras and the UI panel over them, and the window's input turned into the UI's. Opening fails with a
/// `render::WindowError` whose message is the one line to show.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/scene_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/runtime/ui_images.h"
#include "engine/scene/world.h"
#include "engine/ui/layout_document.h"
#include "engine/ui/panel.h"
#include "engine/ui/text/font_library.h"
#include "engine/ui/text/ui_text_engine.h"

namespace vesk {

class Display {
public:
    /// `headless` draws with no display, as the drive tool does.
    Display(int width, int height, bool headless, const text::FontSet& fonts);
    ~Display();

    render::Renderer& renderer() { return *renderer_; }
    render::SceneRenderer& sceneRenderer() { return *sceneRenderer_; }
    render::Window& window() { return *window_; }
    ui::Panel& panel() { return panel_; }
    /// Layout documents and style sheets from the packaged assets.
    ui::UiLoader& loader() { return *loader_; }

    /// The display of the running program; null when there is none (tests of logic alone).
    static Display* main();

    /// Advances the UI by a frame: timed work, styles, transitions, layout.
    void updateUi(double deltaSeconds);
    /// Draws a whole frame of the world and the UI, and shows it.
    void drawFrame(scene::World& world);
    /// The last frame drawn, as a picture.
    render::Image capture() { return renderer_->capture(); }

    /// Reads window events into the UI; false once the window is asked to close. Follows a change of size.
    bool pumpEvents();

private:
    /// Uploads the glyph pages that changed into the textures they were given when added.
    void syncGlyphPages();

    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::SceneRenderer> sceneRenderer_;
    ui::Panel panel_;
    text::UiTextEngine text_;
    PackagedImages images_;
    std::unique_ptr<ui::UiLoader> loader_;
    std::vector<std::unique_ptr<render::Texture>> glyphPages_;
    render::UiDrawList uiList_;
};

}  // namespace vesk
