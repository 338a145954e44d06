/*
 * Fades to black over a picture of the last frame and out again, in stages driven by the ends of
 * style transitions. The first geometry change adds the class that starts the fade in. Once that
 * has ended and `NotifySceneLoaded` has been called, in either order, the class is removed again,
 * and the end of that second transition runs the finish callback.
 */
#include "foundation/loading/transition_style_black_fade.h"

#include "engine/core/signal.h"
#include "engine/render/texture.h"
#include "engine/runtime/display.h"
#include "engine/ui/paint/painter.h"
#include "foundation/base/coroutine_agent.h"
#include "foundation/windows/ui_utils.h"

namespace vesk {

namespace {
/// Shows the frozen last frame, stretched over its box.
class SnapshotImage : public ui::Element {
public:
    SnapshotImage() : ui::Element("SnapshotImage") {}
    void setTexture(std::shared_ptr<render::Texture> texture) { texture_ = std::move(texture); }
    void paintContent(ui::Painter& painter) const override {
        if (!texture_) return;
        // The captured picture's rows run from the top, as the UI draws them.
        painter.image(contentRect(), texture_->ref(), {0, 0, 1, 1}, ui::Colour{1, 1, 1, 1});
    }

private:
    std::shared_ptr<render::Texture> texture_;
};
}  // namespace

TransitionStyleBlackFade::TransitionStyleBlackFade(std::function<void()> finishCallback)
    : ui::Element("TransitionStyleBlackFade"), finishCallback_(std::move(finishCallback)) {
    addClass("TransitionStyleBlackFade");
    image_ = &make<SnapshotImage>();
    image_->setName("SceneSnapshot");
    image_->addClass("TransitionStyleBlackFade_Image");
    fadeElement_ = &make<ui::Element>();
    fadeElement_->setName("FadeElement");
    fadeElement_->addClass("TransitionStyleBlackFade_FadeElement");
    connections_ += fadeElement_->transitionEnded.connect([this](ui::StyleProperty) { onFadeEnded(); });
    connections_ += geometryChanged.connect([this](const render::Rect&, const render::Rect&) {
        // Later geometry changes find another stage, so the fade in starts only once.
        if (stage_ == Stage::Init) Init();
    });
    // Without an agent no picture is taken: the image paints nothing and the fade runs all the
    // same.
    if (auto* agent = base::CoroutineAgent::Instance()) agent->StartCoroutine(takeSnapshot());
}

TransitionStyleBlackFade::~TransitionStyleBlackFade() = default;

Task<> TransitionStyleBlackFade::takeSnapshot() {
    Handle<TransitionStyleBlackFade> self(this);
    co_await EndOfFrame();
    auto* display = Display::main();
    // The fade may have been destroyed during the wait, so the handle is tested before any member
    // is used.
    if (!self || !display) co_return;
    auto texture = std::make_shared<render::Texture>(display->capture());
    self->renderTexture_ = texture;
    static_cast<SnapshotImage*>(self->image_)->setTexture(std::move(texture));
}

void TransitionStyleBlackFade::Init() {
    fadeElement_->addClass(kInOutClass);
    stage_ = Stage::FadeIn;
}

void TransitionStyleBlackFade::NotifySceneLoaded() {
    sceneLoaded_ = true;
    if (stage_ == Stage::FadeinFinished) fadeOut();
}

void TransitionStyleBlackFade::onFadeEnded() {
    switch (stage_) {
        case Stage::FadeIn:
            stage_ = Stage::FadeinFinished;
            // With the notice already in, the stage goes on to `FadeOut` within this call;
            // otherwise it rests at `FadeinFinished` until the notice comes.
            if (sceneLoaded_) fadeOut();
            break;
        case Stage::FadeOut:
            stage_ = Stage::Finish;
            // The callback hides the overlay, which destroys this fade: call a copy.
            invokeSlot(finishCallback_);
            break;
        default: break;
    }
}

void TransitionStyleBlackFade::fadeOut() {
    // The picture shows the old scene, so it is taken away while the black covers it; the fade out
    // would otherwise uncover it again.
    UIUtils::Show(image_, false);
    fadeElement_->removeClass(kInOutClass);
    stage_ = Stage::FadeOut;
}

}  // namespace vesk
