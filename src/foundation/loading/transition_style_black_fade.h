#pragma once
/// The black fade: a snapshot of the last frame under a layer that the style sheet turns black and clear again.
/// Stages: constructed, fading in (from its first layout), faded in, fading out (once the scene has loaded), finished,
/// when it calls its finish callback. The sheet must give the layer exactly one transitioned property, so that each
/// fade ends with one event.

#include <functional>
#include <memory>

#include "engine/core/task.h"
#include "foundation/loading/transition_style.h"

namespace vesk {
namespace render {
class Texture;
}

class TransitionStyleBlackFade : public ui::Element, public scene_loading::TransitionStyle {
public:
    enum class Stage { Init = 0, FadeIn = 1, FadeinFinished = 2, FadeOut = 3, Finish = 4 };
    static constexpr std::string_view kInOutClass = "TransitionStyleBlackFade_InOut";

    explicit TransitionStyleBlackFade(std::function<void()> finishCallback);
    ~TransitionStyleBlackFade() override;

    ui::Element& Root() override { return *this; }
    void UpdateProgress(float) override {}
    void NotifySceneLoaded() override;
    void SetTip(std::string_view) override {}

    Stage stage() const { return stage_; }
    /// Forgets the finish callback, for a fade taken away before its end.
    void DropFinishCallback() { finishCallback_ = nullptr; }
    ui::Element& fadeElement() const { return *fadeElement_; }

private:
    void Init();
    void onFadeEnded();
    void fadeOut();
    Task<> takeSnapshot();

    ui::Element* image_ = nullptr;
    ui::Element* fadeElement_ = nullptr;
    std::shared_ptr<render::Texture> renderTexture_;
    Stage stage_ = Stage::Init;
    bool sceneLoaded_ = false;
    std::function<void()> finishCallback_;
    Connections connections_;
};

}  // namespace vesk
