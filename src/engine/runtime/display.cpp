/*
 * Ties the window, renderer, text engine and UI panel into one screen. Construction starts with
 * the window, because everything that makes GL objects needs its context, and destruction ends
 * with it. In a frame, pumpEvents turns SDL events into panel input, updateUi advances the panel,
 * and drawFrame draws the world, paints the panel over it and presents. The text atlas and
 * glyphPages_ share page numbers, which is how changed glyphs find their texture.
 */
#include "engine/runtime/display.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/assets/asset_store.h"

namespace vesk {

namespace {
// The most recently constructed Display, not owned. A display being destroyed clears it only if it
// still points to itself.
Display* gMain = nullptr;
}  // namespace

Display* Display::main() {
    return gMain;
}

Display::Display(int width, int height, bool headless, const text::FontSet& fonts) : text_(fonts) {
    // Must come before Window::open, which reads this variable and refuses the offscreen driver
    // unless it was asked for by name. The 1 overwrites a value already set.
    if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = render::Window::open(render::WindowSettings{
        .title = "Vesk学车", .width = width, .height = height, .resizable = !headless, .vsync = !headless});
    // Uses the drawable size rather than the requested one, since the two can differ on a
    // high-density screen.
    renderer_ = std::make_unique<render::Renderer>(window_->size());
    sceneRenderer_ = std::make_unique<render::SceneRenderer>(*renderer_);
    panel_.setTextEngine(&text_);
    panel_.setImageSource(&images_);
    panel_.setScreenSize(Vec2(window_->size()));
    text_.setScale(panel_.scale());
    // Each new page's texture goes at the back, so glyphPages_[i] belongs to atlas page i, as
    // syncGlyphPages expects. The callback captures this, so the destructor has to remove it.
    text_.atlas().setPageTextures([this](const text::CoveragePage& page) {
        glyphPages_.push_back(
            std::make_unique<render::Texture>(render::Texture::coverage(page.width, page.height, page.pixels)));
        return glyphPages_.back()->ref();
    });
    loader_ = std::make_unique<ui::UiLoader>([](std::string_view path) -> std::optional<std::string> {
        auto& store = assets::AssetStore::main();
        if (!store.exists(path)) return std::nullopt;
        return store.readText(path);
    });
    gMain = this;
}

// The panel is detached first because text_ and images_ are declared after it and so are destroyed
// before it. Textures and renderers go while the window's GL context still exists.
Display::~Display() {
    if (gMain == this) gMain = nullptr;
    panel_.setTextEngine(nullptr);
    panel_.setImageSource(nullptr);
    text_.atlas().setPageTextures({});
    images_.clear();
    glyphPages_.clear();
    sceneRenderer_.reset();
    renderer_.reset();
    window_.reset();
}

void Display::updateUi(double deltaSeconds) {
    panel_.update(deltaSeconds);
    panel_.endFrame();
}

void Display::syncGlyphPages() {
    auto& atlas = text_.atlas();
    for (int i = 0; i < atlas.pageCount(); ++i) {
        const auto& page = atlas.page(i);
        if (!page.dirty) continue;
        // at() throws if a page never received a texture, rather than reading past the vector.
        auto& texture = *glyphPages_.at(static_cast<std::size_t>(i));
        texture.updateCoverage(0, 0, page.width, page.height, page.pixels);
        atlas.uploaded(i, texture.ref());
    }
}

void Display::drawFrame(scene::World& world) {
    renderer_->beginFrame();
    sceneRenderer_->drawCameras(world);
    // Glyphs met in layout are uploaded before painting; glyphs first met while painting (a label of a fixed size is
    // never measured) are uploaded after, into the texture their page was given when it was added.
    syncGlyphPages();
    uiList_.clear();
    panel_.paint(uiList_);
    syncGlyphPages();
    // Comes after the cameras have drawn and before drawUi, which blurs the screen as it stands if
    // the list shows the backdrop.
    renderer_->updateBackdrop();
    renderer_->drawUi(uiList_, panel_.size());
    renderer_->endFrame();
    window_->present();
}

namespace {
// Copies the name at once, as SDL may reuse its buffer on the next call. A key without a name
// gives an empty string.
std::string keyName(SDL_Keycode key) {
    return SDL_GetKeyName(key);
}
}  // namespace

// Drains the whole queue even after a quit event, so input queued behind it still reaches the
// panel.
bool Display::pumpEvents() {
    bool open = true;
    SDL_Event e;
    // Cached to turn finger positions into pixels, and refreshed below when the window changes
    // size during the loop.
    auto size = Vec2(window_->size());
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    renderer_->resize(window_->size());
                    panel_.setScreenSize(Vec2(window_->size()));
                    text_.setScale(panel_.scale());
                    size = Vec2(window_->size());
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    panel_.handle(ui::FocusInput{false});
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    panel_.handle(ui::FocusInput{true});
                } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                    panel_.handle(ui::PointerInput{ui::PointerAction::Leave, ui::kMousePointer, {}, true, 0});
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers come as touch events
                // SDL numbers buttons from 1, so left, middle and right become 0, 1 and 2.
                panel_.handle(
                    ui::PointerInput{e.type == SDL_MOUSEBUTTONDOWN ? ui::PointerAction::Down : ui::PointerAction::Up,
                                     ui::kMousePointer, Vec2(e.button.x, e.button.y), true, e.button.button - 1});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                panel_.handle(ui::PointerInput{ui::PointerAction::Move, ui::kMousePointer, Vec2(e.motion.x, e.motion.y),
                                               true, 0});
                break;
            case SDL_MOUSEWHEEL: {
                // The pointer position is asked of SDL's mouse state, not taken from the wheel
                // event.
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                panel_.handle(ui::WheelInput{Vec2(x, y), Vec2(e.wheel.preciseX, e.wheel.preciseY)});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                auto action = e.type == SDL_FINGERDOWN ? ui::PointerAction::Down
                              : e.type == SDL_FINGERUP ? ui::PointerAction::Up
                                                       : ui::PointerAction::Move;
                // Finger positions run from 0 to 1, so 0.5 on a 1280 pixel width becomes 640. The
                // mask keeps the low 31 bits of the 64-bit id, which fit a non-negative int.
                panel_.handle(ui::PointerInput{action, static_cast<int>(e.tfinger.fingerId & 0x7fffffff),
                                               Vec2(e.tfinger.x * size.x, e.tfinger.y * size.y), false, 0});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                panel_.handle(ui::KeyInput{keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0});
                break;
            case SDL_TEXTINPUT: panel_.handle(ui::TextInput{e.text.text}); break;
            case SDL_TEXTEDITING: panel_.handle(ui::CompositionInput{e.edit.text, e.edit.start, e.edit.length}); break;
            default: break;
        }
    }
    return open;
}

}  // namespace vesk
