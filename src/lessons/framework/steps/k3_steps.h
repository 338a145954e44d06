#pragma once
/// The road checklist over the driving screen: the steps the running road item's examiner expects, each ticked or
/// failed as it is judged, and beside them the state of the traffic light the car is approaching. The panel is a
/// scene object of its own, made from the template "Prefab/K3Steps" on the first `Show` and gone with its scene.
/// Every operation is static, so that examiners reach it without holding it, and does nothing while no panel lives.

#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "foundation/data/traffic_light_state.h"
#include "lessons/framework/steps/k3_exam_steps.h"

namespace vesk {

namespace ui {
class AnimatedContainer;
}
class K3StepsView;
class TrafficLightView;

class K3Steps : public scene::Component {
public:
    static constexpr const char* kTemplate = "Prefab/K3Steps";
    static constexpr const char* kLayout = "ui/lesson/k3steps.xml";
    static constexpr const char* kRowTemplate = "StepRow";
    /// Under the driving screen's document, so that its menus and popups cover the list.
    static constexpr int kSortingOrder = -1;

    /// Lists `steps` under `lessonName`, every mark idle; the first call makes the panel, which fills itself.
    static void Show(std::string lessonName, K3StepTable steps);
    /// Slides the list out of view.
    static void Hide();
    /// Ticks (true) or fails (false) the step's row; a later call overwrites it.
    static void SetStep(K3ExamSteps step, bool rightOrWrong);
    /// Shows the light's state beside the list, adding the light on first use.
    static void SetTrafficLight(TrafficLightState state);
    static void HideTrafficLight();
    /// Every mark idle, the light's view restarted; the steps stay listed.
    static void ReStart();

    /// The live panel, null when there is none.
    static K3Steps* instance() { return instance_.get(); }

    void SetData(std::string lessonName, K3StepTable steps);
    K3StepsView* stepsView() const { return stepsView_.get(); }
    TrafficLightView* trafficLightView() const { return trafficLightView_.get(); }

protected:
    void awake() override;

private:
    static inline Handle<K3Steps> instance_;
    /// Kept for a panel that is still being made.
    static inline std::string lessonName_;
    static inline std::optional<K3StepTable> stepsData_;

    Handle<K3StepsView> stepsView_;
    Handle<ui::AnimatedContainer> container_;
    Handle<TrafficLightView> trafficLightView_;
};

}  // namespace vesk
