#pragma once
/// The base of the app's own screen elements. It fixes one lifecycle for all of them: an element initialises itself
/// once its first layout is known (and may queue work until then), and, when it takes pointers, captures the
/// pointer on press and keeps presses and clicks from reaching the elements behind it. Subclasses override the
/// hooks instead of registering toolkit events themselves.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/element.h"

namespace vesk::ui {

class ElementBase : public Element {
public:
    /// `initOnce`: `Init` runs on the first geometry change only. `pointerEvent`: the element takes pointers.
    ElementBase(bool initOnce = true, bool pointerEvent = false, std::string typeName = "ElementBase");
    ~ElementBase() override;

    bool IsInited() const { return isInited_; }
    void SetIsInited(bool inited) { isInited_ = inited; }
    bool isPressed() const { return isPressed_; }
    bool InitOnce() const { return initOnce_; }

    /// Drops callbacks and children; the owning view or window calls it.
    virtual void Release() {}
    /// Runs once the layout is known; overrides call the base first.
    virtual void Init() { isInited_ = true; }

    /// Queues work for after the first `Init`. It never runs the action itself: a caller that finds the element
    /// initialised runs it at once.
    void AddActionAfterInit(std::function<void()> action);

protected:
    virtual void OnAttachToPanel();
    virtual void OnDetachFromPanel();
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerMove(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerCancel(PointerEvent&) {}
    virtual void OnClicked(PointerEvent&) {}

    bool pointerEvent() const { return pointerEvent_; }

private:
    void onGeometryChanged();

    bool isInited_ = false;
    bool initOnce_;
    bool pointerEvent_;
    bool isPressed_ = false;
    std::unique_ptr<std::vector<std::function<void()>>> actionsAfterInit_;
    Connection geometry_, attach_, detach_;
    Connections pointerHandlers_;
};

}  // namespace vesk::ui
