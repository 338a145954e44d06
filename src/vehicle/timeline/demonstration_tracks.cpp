/*
 * Turns a frame's weighted clips into calls on the car, the caption or an index-value component.
 * Each mixer holds the last object it was bound to in a handle, so a later frame with a null
 * binding still reaches that object while it exists. Values that cannot be blended come from the
 * heaviest clip; steering and caption opacity are weighted sums. Markers run apart from this:
 * OnNotify filters them and raises onStartMovement.
 */
#include "vehicle/timeline/demonstration_tracks.h"

#include <cmath>

#include "engine/core/log.h"

namespace vesk::timeline {

void CarTrackMixer::ProcessFrame(VeskVehicle* bound, std::span<const ClipInput<CarPlayableBehaviour>> inputs) {
    if (bound) car_ = Handle<VeskVehicle>(bound);
    auto* car = car_.get();
    if (!car || inputs.empty()) return;
    float total = 0;
    int heaviest = heaviestClip(inputs, total);
    if (total <= 0 || heaviest < 0) return;
    // Steering blends; the move and its distance are the heaviest clip's.
    float steering = 0;
    // Not divided by the total: steering 1 at weight 0.5 and 0 at 0.5 give 0.5, and so does the
    // first clip alone.
    for (const auto& in : inputs) steering += in.weight * in.clip.steeringWheel;
    const auto& clip = inputs[static_cast<std::size_t>(heaviest)].clip;
    car->UpdateMove(clip.moveType, clip.distance, steering);
}

void CarUITrackMixer::ProcessFrame(VeskVehicle* bound, std::span<const ClipInput<CarUIPlayableBehaviour>> inputs) {
    if (bound) car_ = Handle<VeskVehicle>(bound);
    auto* car = car_.get();
    if (!car || inputs.empty()) return;
    float total = 0;
    int heaviest = heaviestClip(inputs, total);
    if (total <= 0 || heaviest < 0) return;
    const auto& c = inputs[static_cast<std::size_t>(heaviest)].clip;
    // Reports a change of the rounded value and stores it at once, so a held value acts on one
    // frame only.
    auto changed = [](int& last, float value) {
        int now = roundToIntHalfEven(value);
        if (now == last) return false;
        last = now;
        return true;
    };
    if (changed(turnLight_, c.turnLight)) car->SetTurnLightUI(turnLight_);
    if (changed(throttle_, c.throttle)) car->SetThrottleUI(throttle_, false);
    if (changed(handBreak_, c.handBreak)) car->SetHandBreakUI(handBreak_);
    if (changed(gear_, c.gear)) car->SetGearUI(gear_);
    if (changed(horn_, c.horn)) car->SetHorn(horn_);
    if (changed(lookLeftRight_, c.lookLeftRight)) car->SetLookLeftRight(lookLeftRight_);
    if (changed(headlight_, c.headlight)) car->SetHeadLightUI(headlight_ == 1);
    // The change test must come first: it also records the return to 0, without which a second
    // press would go unnoticed.
    if (changed(carBreakUI_, c.carBreakUI) && carBreakUI_ == 1) car->SetBreakUI(1, false);
    if (changed(clutchUI_, c.clutchUI) && clutchUI_ == 1) car->SetClutchUI(1);
    // These are continuous values, so they are sent unrounded on every frame rather than on
    // change.
    car->UpdateClutch(c.clutch);
    car->UpdateSpeedGauge(c.speed);
    car->UpdateRPMGauge(c.RPM);
    car->UpdateBreak(c.carBreak);
}

void IndexValueMixer::ProcessFrame(IndexValue* bound, std::span<const ClipInput<IndexValueBehaviour>> inputs) {
    if (bound) target_ = Handle<IndexValue>(bound);
    auto* target = target_.get();
    if (!target || inputs.empty()) return;
    float total = 0;
    int heaviest = heaviestClip(inputs, total);
    if (total <= 0) return;
    int index = heaviest < 0 ? -1 : roundToIntHalfEven(inputs[static_cast<std::size_t>(heaviest)].clip.index);
    float value = heaviest < 0 ? 0.0f : inputs[static_cast<std::size_t>(heaviest)].clip.value;
    target->UpdateIndexValue(index, value);
}

void TextTrackMixer::ProcessFrame(EducationText* bound, std::span<const ClipInput<TextPlayableBehaviour>> inputs) {
    if (bound) caption_ = Handle<EducationText>(bound);
    auto* caption = caption_.get();
    if (!caption) return;
    // Unlike the other mixers this one acts without clips: it empties the caption and restores
    // full opacity. Clips that all weigh 0 also give an empty text, but with opacity 0.
    if (inputs.empty()) {
        caption->text("");
        caption->alpha(1);
        return;
    }
    float total = 0;
    int heaviest = heaviestClip(inputs, total);
    float alpha = 0;
    for (const auto& in : inputs) alpha += in.weight * in.clip.aplha;
    caption->text(heaviest < 0 ? std::string() : inputs[static_cast<std::size_t>(heaviest)].clip.text);
    // Overlapping clips can sum above 1, for instance 0.7 and 0.6, so the result is limited to
    // 0..1.
    caption->alpha(clamp01(alpha));
}

void TimelineMessageReceiver::OnNotify(const Notification& notification) {
    auto* marker = dynamic_cast<const MarkerBase*>(&notification);
    if (!marker) {
        log::error("Marker is not derived from MarkerBase.");
        return;
    }
    if (marker->markerType != MarkerType::CarMovement) return;
    if (auto* move = dynamic_cast<const CarMoveMarker*>(marker)) onStartMovement(move->moveDirection, move->data);
}

// Wheelbase over the tangent of the steering angle; the sign follows the side. Steering 1 is 40
// degrees, which gives 0.714 / 0.839, about 0.85 m.
float CarAwatar::calculateRadius(float steerwheel) const {
    float a = steerwheel * kFullLock * kDegToRad;
    return WheelBase * std::cos(a) / std::sin(a);
}

}  // namespace vesk::timeline
