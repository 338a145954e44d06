#pragma once
/// Small views of the driving screen that show pictures and states or guard the screen: the mirror pictures, the
/// side and top camera pictures, the road's traffic-light display, a spinner, an input blocker and a banner.

#include <functional>
#include <string_view>

#include "engine/animation/tween.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/render/render_target.h"
#include "foundation/data/traffic_light_state.h"
#include "foundation/ui/element_base.h"

namespace vesk {

enum class RearMirror : std::uint8_t { Left = 0, Right = 1 };

/// A mirror's picture. Its style sheet mirrors the picture; nothing here flips it.
class RearMirrorView : public ui::ElementBase {
public:
    static constexpr std::string_view RealMirrorLeft_Image = "rearmirror_left_image";
    static constexpr std::string_view RealMirrorRight_Image = "rearmirror_right_image";
    static constexpr std::string_view RealMirrorLeft_Background = "rearmirror_left_background";
    static constexpr std::string_view RealMirrorRight_Background = "rearmirror_right_background";
    static constexpr std::string_view ScaledUSS = "rearmirror_scaled";
    static constexpr int kScaledFactor = 2;

    RearMirrorView();
    void Init() override;
    void Release() override;
    void SetBackground(render::RenderTarget& renderTexture);
    /// Enlarged: the picture at twice the size it had when it was given, and the scaled class.
    void SetScaled(bool scaled);

    RearMirror leftOrRight = RearMirror::Left;
    std::function<void()> clickCallback;
    ui::Element* image() const { return image_.get(); }

protected:
    void OnClicked(ui::PointerEvent& e) override;

private:
    Handle<ui::Element> image_, background_;
    Handle<render::RenderTarget> renderTexture_;
    int initWidth_ = 0, initHeight_ = 0;
};

class SideView : public ui::ElementBase {
public:
    static constexpr std::string_view RootStyle = "SideCameraRoot";
    static constexpr std::string_view ContainerStyle = "SideCameraContainer";
    static constexpr std::string_view FadinStyle = "SideCameraContainer_Show";
    static constexpr std::string_view ImageStyle = "SideCameraImage";

    explicit SideView(render::RenderTarget* renderTexture = nullptr);
    void Init() override;
    void Show();
    void Hide();
    ui::Element* container() const { return container_.get(); }

private:
    Handle<ui::Element> container_, image_;
    Handle<render::RenderTarget> renderTexture_;
};

class TopView : public ui::Element {
public:
    static constexpr std::string_view RootUSS = "TopView";
    static constexpr std::string_view FadeinUSS = "TopViewFadein";
    static constexpr int FadeoutDuration = 200;  ///< ms

    explicit TopView(render::RenderTarget* renderTexture = nullptr);
    void Show();
    void Hide();
    /// Shows `renderTexture` at its pixel size, or in its shape `mostHeight` px tall when it is taller (a long, narrow
    /// area's picture); 0 sets no limit.
    void UpdateTexture(render::RenderTarget& renderTexture, float mostHeight = 0);
    bool IsInited() const { return isInited_; }

private:
    Handle<render::RenderTarget> renderTexture_;
    bool isInited_ = false;
    Connection layout_;
};

class TrafficLightView : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "TrafficLight";
    static constexpr std::string_view ItemUSS = "TrafficLightItem";
    static constexpr std::string_view LabelUSS = "TrafficLightLabel";

    TrafficLightView();
    void SetState(TrafficLightState state);
    void ReStart() {}

    ui::Element* red() const { return red_.get(); }
    ui::Element* yellow() const { return yellow_.get(); }
    ui::Element* green() const { return green_.get(); }
    std::string_view labelText() const;

private:
    Handle<ui::Element> red_, yellow_, green_, label_;
};

class RunningCircle : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "RunningCircle";
    static constexpr std::string_view CircleUSS = "Circle";
    static constexpr double kCloseAfterSeconds = 5;

    RunningCircle();
    ~RunningCircle() override;
    /// `speed` in turns a second.
    void Show(bool visible, float speed = 1);
    void Release() override;
    bool spinning() const { return tweener_.get() != nullptr; }

    std::function<void()> closeCallback;

protected:
    void OnPointerDown(ui::PointerEvent& e) override;

private:
    void StartAnim();
    void StopAnim();

    Handle<ui::Element> circle_;
    Handle<animation::Tween> tweener_;
    float speed_ = 1;
    double showStartedTime_ = 0;  ///< s
};

/// Swallows every pointer that reaches it.
class ScreenBlocker : public ui::ElementBase {
public:
    ScreenBlocker();
    static ScreenBlocker& New(ui::Element& parent);

private:
    Connections handlers_;
};

/// A banner that slides in, stays three seconds and slides out.
class SurpriseView : public ui::ElementBase {
public:
    static constexpr float kOffset = 980;  ///< panel units left of its place where it starts
    static constexpr double kSlideMs = 1000;
    static constexpr double kStayMs = 3000;

    SurpriseView() : ElementBase(true, false, "SurpriseView") {}
    bool visible() const;
    void setVisible(bool v);
    void Show();
};

}  // namespace vesk
