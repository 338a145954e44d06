#pragma once
/// The result window's root element: it hosts the end-of-demonstration, success or failed page, chosen by the
/// finished run, and passes the tapped button on. While a page is up, a finger on the background pauses the
/// orbiting finish camera and turns it along its path.

#include <functional>
#include <memory>
#include <span>

#include "foundation/data/lesson_enums.h"
#include "foundation/ui/element_base.h"
#include "lessons/framework/exam/exam_data.h"
#include "lessons/framework/results/lesson_finish_education.h"
#include "lessons/framework/results/lesson_finish_failed.h"
#include "lessons/framework/results/lesson_finish_success.h"
#include "vehicle/cameras/vehicle_camera_controller.h"

namespace vesk {

class LessonFinishUI : public ui::ElementBase {
public:
    using ElementType = LessonFinishElementType;
    static constexpr float kPathWidth = 1920;  ///< panel units of drag that take the camera round its path once
    static constexpr double kSlideMs = 600;    ///< of a label's slide
    static constexpr double kFadeMs = 1000;    ///< of a label's fade

    LessonFinishUI();

    /// Makes the page for the run on first need and fills it: the education page for a demonstration, else the
    /// success or failed page.
    void SetInfo(LessonMode mode, bool isSuccess, const LessonFinishBasicInfo& basicInfo,
                 std::span<const BottomButtonInfo> bottomButtonInfos, ExamDataPtr run);
    /// Shows exactly the run's page and plays its entrance; before the first layout the layout does it.
    void Show();
    void ReStart();
    /// Releases every page made and forgets them.
    void Release() override;
    void Init() override;
    void SetCameraController(VehicleCameraController* controller);

    LessonMode mode() const { return mode_; }
    bool isSuccess() const { return isSuccess_; }
    LessonFinish_Education* educationView() const { return educationView_.get(); }
    LessonFinish_Success* successView() const { return successView_.get(); }
    LessonFinish_Failed* failedView() const { return failedView_.get(); }

    std::function<void(ElementType)> buttonCallback;

    /// After `delayMs` the label takes `styleClass` and slides to `endPos` across.
    static void AnimPos(ui::Element& label, double delayMs, const char* styleClass, float endPos);
    /// The label is hidden at once and fades in after `delayMs`.
    static void AnimAlpha(ui::Element& label, double delayMs);

protected:
    void OnPointerDown(ui::PointerEvent& e) override;
    void OnPointerMove(ui::PointerEvent& e) override;
    void OnPointerUp(ui::PointerEvent& e) override;

private:
    void playPageAnimation();
    void forward(ElementType element);

    LessonMode mode_ = LessonMode::Invalid;
    bool isSuccess_ = true;
    Handle<LessonFinish_Education> educationView_;
    Handle<LessonFinish_Success> successView_;
    Handle<LessonFinish_Failed> failedView_;
    Handle<VehicleCameraController> controller_;
};

}  // namespace vesk
