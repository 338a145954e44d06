#pragma once
/// The loading overlay's element: hosts one transition look at a time.

#include <functional>
#include <memory>
#include <string_view>

#include "foundation/loading/transition_style.h"

namespace vesk {

class LoadingUI : public ui::Element {
public:
    LoadingUI() : ui::Element("LoadingUI") {}

    /// Called when a black fade has cleared; the loader sets it.
    std::function<void()> finishCallback;

    /// Shows the overlay with a new look. A look still present from an earlier change is taken away first, without
    /// its finish callback, so that its end cannot hide the new one.
    void Show(TransitionStyle style, std::string_view image = {}, std::string_view tip = {});
    /// Hides the overlay and takes the look away.
    void Hide();
    void SetTip(std::string_view tip);
    void UpdateProgeress(float progress);
    void NotifySceneLoaded();

    /// The look shown now, or null.
    scene_loading::TransitionStyle* transition() const;

private:
    void removeTransition();

    scene_loading::TransitionStyle* transition_ = nullptr;
    Handle<ui::Element> transitionRoot_;
};

}  // namespace vesk
