/*
 * Builds small views from child elements and switches their looks through style classes, inline
 * styles and animations. The views keep handles to their children and test them before use, so a
 * call after a child has gone skips it. The mirror, side and top views show a render target's
 * texture, the traffic light recolours three lamps, the spinner and the banner run on animations,
 * and the blocker stops pointer events. The side and top views ignore Show and Hide until they are
 * initialised.
 */
#include "vehicle/controls/display_views.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/ui/widgets/label.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

RearMirrorView::RearMirrorView() : ElementBase(true, true, "RearMirrorView") {}

void RearMirrorView::Init() {
    ElementBase::Init();
    // The side is read once, here, to pick the style classes, so `leftOrRight` must be set before
    // Init runs.
    bool right = leftOrRight == RearMirror::Right;
    auto& image = make<ui::Element>();
    image.setName("Image");
    image.addClass(right ? RealMirrorRight_Image : RealMirrorLeft_Image);
    image.setPickingMode(ui::PickingMode::Ignore);
    image_ = &image;
    auto& background = make<ui::Element>();
    background.setName("background");
    background.addClass(right ? RealMirrorRight_Background : RealMirrorLeft_Background);
    background.setPickingMode(ui::PickingMode::Ignore);
    background_ = &background;
}

void RearMirrorView::SetBackground(render::RenderTarget& renderTexture) {
    // The target's present size becomes the base for SetScaled, so pass it at its normal size, not
    // enlarged.
    renderTexture_ = &renderTexture;
    initWidth_ = renderTexture.width();
    initHeight_ = renderTexture.height();
    if (auto* i = image_.get()) i->setBackgroundTexture(renderTexture.texture());
}

void RearMirrorView::SetScaled(bool scaled) {
    auto* target = renderTexture_.get();
    if (!target) return;
    int factor = scaled ? kScaledFactor : 1;
    // Both sizes come from the size kept by SetBackground, so repeated calls don't compound: 256 x
    // 128 becomes 512 x 256 when scaled, stays so on a second call, and returns to 256 x 128 when
    // unscaled.
    target->resize(initWidth_ * factor, initHeight_ * factor);
    if (auto* i = image_.get()) i->setBackgroundTexture(target->texture());
    enableClass(ScaledUSS, scaled);
}

void RearMirrorView::OnClicked(ui::PointerEvent& e) {
    ElementBase::OnClicked(e);
    invokeSlot(clickCallback);
}

void RearMirrorView::Release() {
    ElementBase::Release();
    clickCallback = nullptr;
    image_.reset();
    background_.reset();
}

SideView::SideView(render::RenderTarget* renderTexture)
    : ElementBase(true, false, "SideView"), renderTexture_(renderTexture) {
    setPickingMode(ui::PickingMode::Ignore);
    addClass(RootStyle);
    auto& container = make<ui::Element>();
    container.setName("Container");
    container.addClass(ContainerStyle);
    container.setPickingMode(ui::PickingMode::Ignore);
    container_ = &container;
    auto& image = container.make<ui::Element>();
    image.setName("Image");
    image.addClass(ImageStyle);
    image.setPickingMode(ui::PickingMode::Ignore);
    if (renderTexture) image.setBackgroundTexture(renderTexture->texture());
    image_ = &image;
}

void SideView::Init() {
    ElementBase::Init();
    if (auto* c = container_.get()) c->addClass(FadinStyle);
}

void SideView::Show() {
    if (!IsInited()) return;
    if (auto* c = container_.get()) c->addClass(FadinStyle);
}

void SideView::Hide() {
    if (!IsInited()) return;
    if (auto* c = container_.get()) c->removeClass(FadinStyle);
}

TopView::TopView(render::RenderTarget* renderTexture) : Element("TopView"), renderTexture_(renderTexture) {
    if (renderTexture) setBackgroundTexture(renderTexture->texture());
    setPickingMode(ui::PickingMode::Ignore);
    addClass(RootUSS);
    // The first geometry change marks the view as ready and fades it in. The handler drops its own
    // connection, or a later layout change would add the class again after a Hide.
    layout_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) {
        layout_.disconnect();
        addClass(FadeinUSS);
        isInited_ = true;
    });
}

void TopView::Show() {
    if (isInited_) addClass(FadeinUSS);
}

void TopView::Hide() {
    if (isInited_) removeClass(FadeinUSS);
}

void TopView::UpdateTexture(render::RenderTarget& renderTexture, float mostHeight) {
    renderTexture_ = &renderTexture;
    setBackgroundTexture(renderTexture.texture());
    const auto width = static_cast<float>(renderTexture.width()), height = static_cast<float>(renderTexture.height());
    // Only ever shrinks, and keeps the shape: a 400 x 1600 target with `mostHeight` 800 gives 0.5
    // and is shown at 200 x 800, while one 600 tall keeps a scale of 1.
    const float scale = mostHeight > 0 && height > mostHeight ? mostHeight / height : 1.0f;
    setStyle(ui::StyleProperty::Width, ui::Length::px(width * scale));
    setStyle(ui::StyleProperty::Height, ui::Length::px(height * scale));
}

namespace {
constexpr ui::Colour kRedLit{1, 0, 0, 1};
constexpr ui::Colour kYellowLit{1, 0.92156863f, 0.015686275f, 1};
constexpr ui::Colour kGreenLit{0, 1, 0, 1};
constexpr ui::Colour kRedDim{0.4f, 0, 0, 0.4f};
constexpr ui::Colour kYellowDim{0.5f, 0.46078432f, 0.007843138f, 0.5f};
constexpr ui::Colour kGreenDim{0, 0.4f, 0, 0.4f};
}  // namespace

TrafficLightView::TrafficLightView() : ElementBase(true, false, "TrafficLightView") {
    addClass(RootUSS);
    auto lamp = [this](const char* name, ui::Colour colour) {
        auto& e = make<ui::Element>();
        e.setName(name);
        e.addClass(ItemUSS);
        e.setStyle(ui::StyleProperty::BackgroundColor, colour);
        return Handle<ui::Element>(&e);
    };
    red_ = lamp("Red", kRedLit);
    yellow_ = lamp("Yellow", kYellowLit);
    green_ = lamp("Green", kGreenLit);
    auto& label = make<ui::Label>("红绿灯");
    label.setName("Label");
    label.addClass(LabelUSS);
    label_ = &label;
}

// Lights at most one lamp. Invalid matches none, so all three are dimmed and the label returns to
// its general text. Until the first call all three are lit, as the constructor paints them.
void TrafficLightView::SetState(TrafficLightState state) {
    log::info("Set state {}", enumName(state));
    auto paint = [](Handle<ui::Element>& lamp, ui::Colour c) {
        if (auto* e = lamp.get()) e->setStyle(ui::StyleProperty::BackgroundColor, c);
    };
    paint(red_, state == TrafficLightState::Red ? kRedLit : kRedDim);
    paint(yellow_, state == TrafficLightState::Yellow ? kYellowLit : kYellowDim);
    paint(green_, state == TrafficLightState::Green ? kGreenLit : kGreenDim);
    const char* text = "红绿灯";
    switch (state) {
        case TrafficLightState::Red: text = "红灯"; break;
        case TrafficLightState::Yellow: text = "黄灯"; break;
        case TrafficLightState::Green: text = "绿灯"; break;
        case TrafficLightState::Invalid: break;
    }
    if (auto* l = dynamic_cast<ui::Label*>(label_.get())) l->setText(text);
}

std::string_view TrafficLightView::labelText() const {
    auto* l = label_.get();
    return l ? l->text() : std::string_view{};
}

RunningCircle::RunningCircle() : ElementBase(true, true, "RunningCircle") {
    addClass(RootUSS);
    auto& circle = make<ui::Element>();
    circle.setName("Circle");
    circle.addClass(CircleUSS);
    circle_ = &circle;
}

RunningCircle::~RunningCircle() {
    StopAnim();
}

// With a positive speed, showing again while it spins restarts both the turn and the wait that
// OnPointerDown measures from `showStartedTime_`.
void RunningCircle::Show(bool visible, float speed) {
    controls::show(*this, visible);
    if (!visible) {
        StopAnim();
        return;
    }
    speed_ = speed;
    showStartedTime_ = Clock::main().time();
    StartAnim();
}

void RunningCircle::StartAnim() {
    auto* c = circle_.get();
    if (!c || speed_ <= 0) return;
    StopAnim();
    controls::setRotation(*c, 0);
    Handle<ui::Element> target(c);
    // One turn takes 1 / speed_ seconds, so a speed of 2 gives 0.5 s; zero and negative speeds
    // have returned above, before the division. The setter holds a handle, so it does nothing once
    // the circle is gone.
    auto& tween = animation::Tweens::main()
                      .to<float>([] { return 0.0f; },
                                 [target](float deg) {
                                     if (auto* e = target.get()) controls::setRotation(*e, deg);
                                 },
                                 360.0f, 1 / speed_)
                      .from(0)
                      .setEase(animation::Ease::Linear)
                      .setLoops(animation::kEndlessLoops)
                      .setOwner(Handle<Trackable>(this));
    tweener_ = Handle<animation::Tween>(&tween);
}

void RunningCircle::StopAnim() {
    if (auto* t = tweener_.get()) t->kill();
    tweener_.reset();
}

void RunningCircle::OnPointerDown(ui::PointerEvent& e) {
    ElementBase::OnPointerDown(e);
    // Presses in the first five seconds are ignored. After that the callback decides what closing
    // means; the view doesn't hide itself.
    if (Clock::main().time() - showStartedTime_ > kCloseAfterSeconds) invokeSlot(closeCallback);
}

void RunningCircle::Release() {
    ElementBase::Release();
    StopAnim();
    circle_.reset();
    closeCallback = nullptr;
}

ScreenBlocker::ScreenBlocker() : ElementBase(true, false, "ScreenBlocker") {
    setAttribute("style", "position: absolute; left: 0; top: 0; width: 100%; height: 100%");
    for (auto type : {ui::PointerEventType::Down, ui::PointerEventType::Up, ui::PointerEventType::Cancel,
                      ui::PointerEventType::Move})
        handlers_ += on(type, [](ui::PointerEvent& e) { e.stopPropagation(); });
}

ScreenBlocker& ScreenBlocker::New(ui::Element& parent) {
    return parent.make<ScreenBlocker>();
}

bool SurpriseView::visible() const {
    return controls::shown(*this);
}

void SurpriseView::setVisible(bool v) {
    controls::show(*this, v);
}

// Timed from the call: it slides in from the left until 1000 ms, rests, starts sliding out to the
// right at 3000 ms and is hidden at about 4000 ms. The callbacks hold handles, so they do nothing
// if the view is destroyed meanwhile.
void SurpriseView::Show() {
    setVisible(true);
    Vec2 kept = controls::translateOf(*this);
    controls::setTranslate(*this, {-kOffset, kept.y});
    Handle<SurpriseView> self(this);
    auto apply = [self](const Vec2& p) {
        if (auto* v = self.get()) controls::setTranslate(*v, p);
    };
    animate<Vec2>({-kOffset, kept.y}, {0, 0}, kSlideMs, apply, ui::TimingFunction::OutCubic);
    schedule(
        [self, kept, apply] {
            auto* v = self.get();
            if (!v) return;
            // Ends at the kept height, so that after a full run the next Show reads the same
            // `kept.y`.
            auto out = v->animate<Vec2>(controls::translateOf(*v), {kOffset, kept.y}, kSlideMs, apply,
                                        ui::TimingFunction::InCubic);
            if (auto* a = out.get())
                a->onCompleted([self] {
                    if (auto* view = self.get()) view->setVisible(false);
                });
        },
        kStayMs);
}

}  // namespace vesk
