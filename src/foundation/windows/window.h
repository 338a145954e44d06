#pragma once
/// Base of every full-screen window of the lobby and of a lesson scene. A window owns the root element of one layout
/// document; its manager shows one window at a time, forwards the frame and the application focus to it, and
/// releases it when the scene ends. A Show or Hide asked for before the window is initialised is remembered (the
/// latest one only) and replayed by `Init`.
///
/// A constructor cannot reach an override, so windows are made by `Window::Create`: construct, then `Init`, which a
/// subclass refines by finding its "Root" first and then calling the base.

#include <any>
#include <memory>
#include <utility>

#include "engine/core/handle.h"
#include "engine/ui/animation/schedule.h"
#include "engine/ui/element.h"

namespace vesk {

struct UIConfig;

class Window : public Trackable {
public:
    enum class PendingAction { Show = 0, ShowAnimated = 1, Hide = 2, HideAnimated = 3, Invalid = 4 };

    static constexpr float kShowStartOpacity = 0.5f;
    static constexpr double kShowFadeMs = 150;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() override = default;

    /// Makes a window in two steps, so that its `Init` (and every override it calls) sees a whole object.
    template <class T, class... A>
    static std::unique_ptr<T> Create(A&&... args) {
        auto window = std::make_unique<T>(std::forward<A>(args)...);
        window->Init();
        return window;
    }

    /// Marks the window initialised and replays the remembered request.
    virtual void Init();
    /// Runs at the start of every `Show`; `parameters` is whatever the caller switches to the window with.
    virtual void OnShow(const std::any& parameters);
    /// A lesson window restarting with a new screen configuration.
    virtual void ReStart(const std::shared_ptr<UIConfig>& uiConfig);
    void Show(bool animated, const std::any& parameters = {});
    /// Runs at the start of every `Hide`.
    virtual void OnHide();
    /// Never animated: `animated` only decides which request is remembered before `Init`.
    void Hide(bool animated);
    /// Called each frame while this window is the current one.
    virtual void Update();
    /// Drops the root and the animation; subclasses release their views first, then call the base.
    virtual void Release();
    virtual void OnApplicationFocus(bool focus);

    bool isInited() const { return isInited_; }
    PendingAction pendingAction() const { return pendingAction_; }
    ui::Element* root() const { return root_.get(); }

protected:
    void setRoot(ui::Element* root) { root_ = Handle<ui::Element>(root); }
    /// Replays a remembered request; a value outside the enumeration is logged and changes nothing.
    void replay(PendingAction action);

private:
    Handle<ui::ValueAnimation> animation_;
    bool isInited_ = false;
    Handle<ui::Element> root_;
    PendingAction pendingAction_ = PendingAction::Invalid;
};

}  // namespace vesk
