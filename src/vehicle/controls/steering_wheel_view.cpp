/*
 * Turns a finger's drag round the hub into a wheel angle in degrees, positive to the right, and
 * reports it as a share of the maximum angle. Init finds the elements and subscribes to them;
 * after that a press fixes the hub's centre, each move adds the angle swept since the last one,
 * and a release may start a tween back to zero. Every change of the angle passes through
 * setCurrentRotation, which updates the read-out and decides whether the turn signal is cancelled.
 * The picture is turned separately by turnImage, so code that changes the angle has to call both.
 */
#include "vehicle/controls/steering_wheel_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/signal.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"

namespace vesk {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
// Below this product of lengths a point lies practically on the hub's centre, where no angle can
// be measured.
constexpr float kParallelEpsilon = 1e-15f;
}  // namespace

TurnInfo::TurnInfo(ui::Element& root, float maxAngle) : root_(&root), maxAngle_(maxAngle) {
    center_ = root.find("Center");
    rightHalf_ = root.find("RightHalf");
    leftHalf_ = root.find("LeftHalf");
    rightOne_ = root.find("RightOne");
    leftOne_ = root.find("LeftOne");
    rightArrow_ = root.find("RightArrow");
    leftArrow_ = root.find("LeftArrow");
    pointer_ = root.find("Pointer");
    // Runs after the lookups because it turns the two stop arrows, which must have been found by
    // then.
    SetMaxAngle(maxAngle);
}

// The arrows are scaled like the pointer: a stop of 900 degrees puts them at 100 and -100, just
// where Update puts the pointer at full lock.
void TurnInfo::SetMaxAngle(float maxAngle) {
    maxAngle_ = maxAngle;
    if (auto* r = rightArrow_.get()) controls::setRotation(*r, maxAngle / kPointerRatio);
    if (auto* l = leftArrow_.get()) controls::setRotation(*l, -maxAngle / kPointerRatio);
}

// The first mark that matches wins, so a turn mark is preferred to a stop lying close to it. With
// a maximum of 520, an angle of 170 is 10 from the half turn and picks RightHalf, 510 is past 505
// and picks the right arrow, and 300 matches nothing.
void TurnInfo::Update(float a) {
    if (auto* p = pointer_.get()) controls::setRotation(*p, a / kPointerRatio);
    ui::Element* item = nullptr;
    if (std::abs(a) < Threshold)
        item = center_.get();
    else if (std::abs(a - kHalfTurn) < Threshold)
        item = rightHalf_.get();
    else if (std::abs(a - kOneTurn) < Threshold)
        item = rightOne_.get();
    else if (a > maxAngle_ - Threshold)
        item = rightArrow_.get();
    else if (std::abs(a + kHalfTurn) < Threshold)
        item = leftHalf_.get();
    else if (std::abs(a + kOneTurn) < Threshold)
        item = leftOne_.get();
    else if (a < -(maxAngle_ - Threshold))
        item = leftArrow_.get();
    Highlight(item);
}

bool TurnInfo::Display() const {
    auto* r = root_.get();
    return r && controls::shown(*r);
}

void TurnInfo::SetDisplay(bool on) {
    if (auto* r = root_.get()) controls::show(*r, on);
}

void TurnInfo::Highlight(ui::Element* v) {
    // Between marks there is no item, and the last mark passed stays highlighted.
    if (!v) return;
    v->addClass(HighlightStyle);
    if (v != preHightlightItem_.get()) {
        if (auto* old = preHightlightItem_.get()) old->removeClass(HighlightStyle);
        preHightlightItem_ = v;
    }
}

// The licence gives the first maximum angle, which Init hands on to the read-out; SetMaxAngle can
// replace it later.
SteeringWheelView::SteeringWheelView()
    : ElementBase(true, false, "SteeringWheelView"),
      maxAngle_(Context::LicenseType() == LicenseType::B2 ? kMaxAngleLorry : kMaxAngleCar) {}

SteeringWheelView::~SteeringWheelView() {
    // The return tween's lambdas capture this view, so it must not run on after the view is gone.
    killReturn();
}

void SteeringWheelView::Init() {
    ElementBase::Init();
    turnLight_ = std::make_unique<TurnLight>(*this);
    turnLight_->OnStateChanged = [this](TurnLightState s) { invokeSlot(lightStateChangeCallback, s); };
    if (auto* wheelRoot = find("WheelRoot")) wheel_ = wheelRoot->find("Wheel");
    if (auto* wheel = wheel_.get()) {
        imageToRotate_ = wheel->find("Image");
        soundBtn_ = wheel->find("SoundBtn");
    }
    if (auto* horn = soundBtn_.get()) {
        // The horn lies inside the wheel, so its press is stopped here or it would also start a
        // drag. Capturing the pointer brings the release back to the horn even when the finger has
        // slid off it.
        handlers_ += horn->on(ui::PointerEventType::Down, [this](ui::PointerEvent& e) {
            if (auto* b = soundBtn_.get()) b->capturePointer(e.pointerId);
            e.stopPropagation();
            invokeSlot(soundButtonPresseCallback);
        });
        auto released = [this](ui::PointerEvent& e) {
            if (auto* b = soundBtn_.get()) b->releasePointer(e.pointerId);
            e.stopPropagation();
            invokeSlot(soundButtonReleaseCallback);
        };
        handlers_ += horn->on(ui::PointerEventType::Up, released);
        // A cancelled touch counts as a release, otherwise the horn would be left pressed.
        handlers_ += horn->on(ui::PointerEventType::Cancel, released);
    }
    if (auto* info = find("TurnInfo")) turnInfo_ = std::make_unique<TurnInfo>(*info, maxAngle_);
    if (auto* wheel = wheel_.get()) {
        handlers_ += wheel->on(ui::PointerEventType::Down, [this](ui::PointerEvent& e) { onWheelDown(e); });
        handlers_ += wheel->on(ui::PointerEventType::Move, [this](ui::PointerEvent& e) { onWheelMove(e); });
        handlers_ += wheel->on(ui::PointerEventType::Up, [this](ui::PointerEvent& e) { onWheelUp(e); });
        handlers_ += wheel->on(ui::PointerEventType::Cancel, [this](ui::PointerEvent& e) { onWheelUp(e); });
    }
    // Comes after the read-out is made, so that its centre mark is highlighted from the start.
    setCurrentRotation(0);
    // setCurrentRotation does not touch the picture, so a rotation left on it is cleared here.
    if (auto* image = imageToRotate_.get()) image->clearStyle(ui::StyleProperty::Rotate);
    computeCentre();
    log::info("Wheel Center: ({}, {})", centerPos_.x, centerPos_.y);
    // Nothing pressed on the wheel's area reaches the screen behind it.
    for (auto type : {ui::PointerEventType::Down, ui::PointerEventType::Up, ui::PointerEventType::Cancel,
                      ui::PointerEventType::Move})
        handlers_ += on(type, [](ui::PointerEvent& e) { e.stopPropagation(); });
}

void SteeringWheelView::Release() {
    ElementBase::Release();
    // The callbacks go first, so that nothing done in the rest of the teardown reaches the screen.
    lightStateChangeCallback = nullptr;
    steerWheelCallback = nullptr;
    soundButtonPresseCallback = nullptr;
    soundButtonReleaseCallback = nullptr;
    if (turnLight_) turnLight_->Release();
    turnLight_.reset();
    killReturn();
    handlers_.clear();
}

// The horn button's middle serves as the wheel's centre. Without a button the last centre is kept.
void SteeringWheelView::computeCentre() {
    if (auto* b = soundBtn_.get()) {
        auto r = b->worldBound();
        centerPos_ = {r.x + r.width / 2, r.y + r.height / 2};
    }
}

void SteeringWheelView::killReturn() {
    if (auto* t = animation_.get()) t->kill();
    animation_.reset();
}

void SteeringWheelView::send(EventType type, float value) {
    invokeSlot(steerWheelCallback, type, value);
}

void SteeringWheelView::turnImage() {
    if (auto* image = imageToRotate_.get()) controls::setRotation(*image, currentRotation_);
}

// Half right on a wheel of 520 degrees is 0.5 * 520 = 260. Nothing is clamped here, so the caller
// keeps to -1..1.
void SteeringWheelView::setRotation(float normalised) {
    float target = maxAngle_ * normalised;
    if (currentRotation_ == target) return;
    setCurrentRotation(target);
    turnImage();
}

void SteeringWheelView::setCurrentRotation(float value) {
    currentRotation_ = value;
    if (turnInfo_) turnInfo_->Update(value);
    // Keeps the furthest angle since the wheel was last centred, with its sign, as the record of
    // which way the turn went.
    if (std::abs(maxRotation_) < std::abs(value)) maxRotation_ = value;
    // A turn to 90 and back to 0.1 counts as finished: 0.1 is under 0.2 and 90 is over 10. The
    // signal goes off only if its value has the same sign as the peak, so a signal for the other
    // side survives. A wobble of 8 degrees cancels nothing.
    if (std::abs(value) < kCentredBelow && std::abs(maxRotation_) > TurnLightAutoTurnThreshold) {
        if (turnLight_ && LocalData::Instance().TurnLightAutoReturn()) {
            auto state = turnLight_->turnlightState();
            if (state != TurnLightState::Off && maxRotation_ * static_cast<float>(static_cast<int>(state)) > 0)
                turnLight_->ChangeStatus(TurnLightState::Off);
        }
        maxRotation_ = 0;
    }
}

void SteeringWheelView::onWheelDown(ui::PointerEvent& e) {
    // Measured at each press, since the wheel may have been moved or laid out anew since the last
    // one.
    computeCentre();
    // A return still running would pull the wheel against the finger.
    killReturn();
    isPressed_ = true;
    prePos_ = e.position;
    pointerId_ = e.pointerId;
    e.stopPropagation();
    if (auto* wheel = wheel_.get()) wheel->capturePointer(e.pointerId);
    send(EventType::PointerDown, 0);
}

void SteeringWheelView::onWheelMove(ui::PointerEvent& e) {
    if (!isPressed_ || e.pointerId != pointerId_) return;
    Vec2 a = prePos_ - centerPos_;
    Vec2 b = e.position - centerPos_;
    float root = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    float step = 0;
    // The angle between the two arms from the centre, 0 to 180 degrees. Rounding can push the
    // cosine just past 1, where acos gives NaN, hence the clamp.
    if (root >= kParallelEpsilon) step = std::acos(std::clamp(glm::dot(a, b) / root, -1.0f, 1.0f)) * kDegreesPerRadian;
    // The cross product gives the direction. With y pointing down, going from (100, 0) to (0, 100)
    // gives +10000, so the step stays +90, a turn to the right.
    if (a.x * b.y - b.x * a.y < 0) step = -step;
    // Moved on even inside the dead radius, where a tiny movement sweeps a large angle, so that
    // leaving it does not add the whole way across in one jump.
    prePos_ = e.position;
    if (glm::dot(b, b) > kDeadRadius * kDeadRadius) {
        setCurrentRotation(currentRotation_ + step);
        setCurrentRotation(std::clamp(currentRotation_, -maxAngle_, maxAngle_));
        turnImage();
        send(EventType::Drag, curValue());
    }
    e.stopPropagation();
}

void SteeringWheelView::onWheelUp(ui::PointerEvent& e) {
    if (!isPressed_ || e.pointerId != pointerId_) return;
    e.stopPropagation();
    isPressed_ = false;
    if (LocalData::Instance().SteeringWheelAutoReturn()) {
        killReturn();
        // The time grows with the angle: 100 degrees take 0.3 s. Each step is reported as a drag,
        // so the car's steering follows the wheel back, and PointerUp is sent when the wheel
        // arrives, not when the finger lifts.
        auto& tween = animation::Tweens::main()
                          .to<float>([this] { return currentRotation_; },
                                     [this](float v) {
                                         setCurrentRotation(v);
                                         turnImage();
                                         send(EventType::Drag, curValue());
                                     },
                                     0.0f, std::abs(currentRotation_) * kReturnSecondsPerDegree)
                          .from(currentRotation_)
                          .setEase(animation::Ease::InOutSine)
                          .setOwner(Handle<Trackable>(this))
                          .onComplete([this] { send(EventType::PointerUp, 0); });
        animation_ = Handle<animation::Tween>(&tween);
    }
    if (auto* wheel = wheel_.get()) wheel->releasePointer(e.pointerId);
}

void SteeringWheelView::Update(float deltaSeconds) {
    if (turnLight_) turnLight_->Update(deltaSeconds);
}

void SteeringWheelView::ShowTurnInfo(bool show) {
    if (turnInfo_) turnInfo_->SetDisplay(show);
}

void SteeringWheelView::SetMaxAngle(float degrees) {
    // curValue divides by the maximum, so it must stay above zero.
    if (degrees <= 0) return;
    maxAngle_ = degrees;
    // The read-out gets the new stops before the angle is set again, because that call picks the
    // mark by them. A wheel at 700 changed from 900 to 520 ends at 520.
    if (turnInfo_) turnInfo_->SetMaxAngle(degrees);
    setCurrentRotation(std::clamp(currentRotation_, -maxAngle_, maxAngle_));
    turnImage();
}

void SteeringWheelView::SetTurnLightState(TurnLightState state) {
    if (turnLight_) turnLight_->ChangeStatus(state);
}

void SteeringWheelView::ReStart() {
    // A return still running would turn the centred wheel, and the car, back to where it was let go.
    killReturn();
    setRotation(0);
    // setRotation returns early when the wheel already stands at 0; this call refreshes the
    // read-out even then.
    setCurrentRotation(0);
    if (turnLight_) turnLight_->ChangeStatus(TurnLightState::Off);
}

SteeringWheelDragArea::SteeringWheelDragArea() : ElementBase(true, false, "SteeringWheelDragArea") {
    addClass(RootUSS);
    auto& close = make<ui::Element>();
    close.setName("CloseBtn");
    close.addClass(CloseBtnUSS);
    btnClose_ = &close;
    click_ = close.on(ui::PointerEventType::Click, [this](ui::PointerEvent& e) {
        // Keeps a tap on the button from also counting as a click on the elements around it.
        e.stopPropagation();
        invokeSlot(closeCallback);
    });
}

SteeringWheelDragArea& SteeringWheelDragArea::New(ui::Element& parent) {
    return parent.make<SteeringWheelDragArea>();
}

}  // namespace vesk
