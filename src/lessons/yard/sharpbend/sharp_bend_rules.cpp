/*
 * Follows the car through the bend by comparing its front, and at the end its tail, with
 * thresholds in the area frame. These are worked out whenever area data is set, so Update only
 * compares. The examiner measures nothing itself: SetPhase plays the curve warning and ends the
 * item, and OnStopped uses the last phase to decide whether a stop counts.
 */
#include "lessons/yard/sharpbend/sharp_bend_rules.h"

#include <cmath>

#include "engine/core/log.h"
#include "lessons/framework/lesson_utils.h"

namespace vesk {

namespace {
constexpr float kOnePlusHalfRootTwo = 1.7071068f;
constexpr float kHalfRootTwo = 0.70710677f;
constexpr float kRadiansPerDegree = 0.017453292f;
}  // namespace

SharpBendPhaseDetection::SharpBendPhaseDetection(VehicleInterface* vehicle, const SharpBendEnvData* envData,
                                                 StopTimingComponent* stopTimer)
    : YardPhaseDetection(vehicle, envData, stopTimer, "SharpBend Phase: {}") {
    preCalculateParameters();
}

void SharpBendPhaseDetection::SetEnvData(const SharpBendEnvData* envData) {
    envData_ = envData;
    preCalculateParameters();
}

// Needs both pointers; otherwise the old thresholds stay, and Update does not read them without
// area data. With s = 10, r = 8, d = 5 and no gradient, the first curve ends at z = 13.66, the
// second starts at z = 17.19 and the finish is at x = 27.78.
void SharpBendPhaseDetection::preCalculateParameters() {
    if (!vehicle_ || !envData_) return;
    const float s = envData_->straightRoadLength, r = envData_->roadRadius, d = envData_->distanceBetweenCurves;
    firstCircleEndZ = r * kOnePlusHalfRootTwo * std::cos(envData_->gradientDegree * kRadiansPerDegree);
    secondCircleStartZ = firstCircleEndZ + d * kHalfRootTwo;
    // Both straights are counted, so this is the far end of the road out, not the point where the
    // curve stops.
    secondCircleEndX = 2 * s + 2 * (r * kHalfRootTwo) - d * kHalfRootTwo;
}

// Moves on by one phase at most per call. The middle steps test z because x falls again on the
// diagonal, where the road heads back after 135 degrees.
void SharpBendPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    const Vec3 front = EnvUtils::GetLocalFrontPos(vehicle_, envData_);
    const float s = envData_->straightRoadLength;
    switch (phase_) {
        case SharpBendPhase::Invalid:
            if (front.x > 0) SwitchToPhase(SharpBendPhase::In);
            break;
        case SharpBendPhase::In:
            if (front.x > s / 2) SwitchToPhase(SharpBendPhase::ToEnterFirstCircle);
            break;
        case SharpBendPhase::ToEnterFirstCircle:
            if (front.x > s) SwitchToPhase(SharpBendPhase::FirstCircle);
            break;
        case SharpBendPhase::FirstCircle:
            if (front.z > firstCircleEndZ) SwitchToPhase(SharpBendPhase::ToEnterSecondCircle);
            break;
        case SharpBendPhase::ToEnterSecondCircle:
            if (front.z > secondCircleStartZ) SwitchToPhase(SharpBendPhase::SecondCircle);
            break;
        case SharpBendPhase::SecondCircle:
            // The tail is tested here, so the whole car has to leave.
            if (EnvUtils::GetLocalBackPos(vehicle_, envData_).x > secondCircleEndX)
                SwitchToPhase(SharpBendPhase::Finish);
            break;
        case SharpBendPhase::Begin:
        case SharpBendPhase::Finish: break;
    }
}

SharpBendExaminer::SharpBendExaminer(VehicleInterface* vehicle, const SharpBendEnvData* envData,
                                     StopTimingComponent* stopTimer, bool isExam,
                                     const K2ExamTextAudio* k2ExamTextAudio)
    : K2Examer(vehicle, stopTimer, isExam), envData_(envData), k2ExamTextAudio_(k2ExamTextAudio) {}

void SharpBendExaminer::SetPhase(SharpBendPhase phase) {
    currentPhase_ = phase;
    if (phase == SharpBendPhase::ToEnterSecondCircle && k2ExamTextAudio_)
        LessonUtils::PlayStartEndAudio(k2ExamTextAudio_->GetAudio(C1C2Tip::ApproachingCurve));
    if (phase == SharpBendPhase::Finish) Finish();
}

void SharpBendExaminer::OnStopped(float stoppedTime, int id) {
    K2Examer::OnStopped(stoppedTime, id);
    // Stops before the area is entered or after the finish cost nothing.
    if (currentPhase_ == SharpBendPhase::Finish || currentPhase_ == SharpBendPhase::Invalid) return;
    if (IsLongStop(stoppedTime)) KouFen(C1C2KouFen::Stay2Secends5);
}

void SharpBendExaminer::ReStart() {
    K2Examer::ReStart();
    currentPhase_ = SharpBendPhase::Invalid;
}

void SharpBendExaminer::Release() {
    K2Examer::Release();
    envData_ = nullptr;
    k2ExamTextAudio_ = nullptr;
    // Back to Invalid, so that a late stop is not judged either.
    currentPhase_ = SharpBendPhase::Invalid;
}

}  // namespace vesk
