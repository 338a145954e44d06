/*
 * Passes the static calls of the examiners to the single live panel, reached through `instance_`,
 * and from there to its list view or its traffic light. `Show` either refills that panel or builds
 * the scene object, in which case the steps wait in static storage until `awake` has found the
 * views and takes them over. The light is added beside the list only once a state arrives for it.
 */
#include "lessons/framework/steps/k3_steps.h"

#include "engine/core/log.h"
#include "engine/runtime/display.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/scene/world.h"
#include "foundation/ui/animated_row.h"
#include "lessons/framework/steps/k3_steps_view.h"
#include "vehicle/controls/display_views.h"

namespace vesk {

void K3Steps::Show(std::string lessonName, K3StepTable steps) {
    if (auto* live = instance()) {
        live->SetData(std::move(lessonName), std::move(steps));
        return;
    }
    // Stored before the component is added, because `awake` reads the name and steps from these
    // statics.
    lessonName_ = std::move(lessonName);
    stepsData_ = std::move(steps);
    auto* world = scene::World::current();
    if (!world) return;
    // The template: the panel's document and its host.
    auto& object = world->activeScene().addRoot("K3Steps");
    // The document goes on first: `awake` looks it up on the same object to find the container and
    // the list.
    object.addComponent<UiDocumentView>(kLayout, "K3Steps", kSortingOrder);
    object.addComponent<K3Steps>();
}

void K3Steps::awake() {
    instance_ = Handle<K3Steps>(this);
    auto* view = object().getComponent<UiDocumentView>();
    auto* document = view ? view->document() : nullptr;
    if (document) {
        container_ = Handle<ui::AnimatedContainer>(document->root().findByType<ui::AnimatedContainer>());
        if (auto* c = container_.get()) stepsView_ = Handle<K3StepsView>(c->findByType<K3StepsView>());
    }
    // Set before the data is handed over, since filling the list may need new rows from it.
    if (auto* steps = stepsView_.get())
        steps->itemTemplate = []() -> std::unique_ptr<ui::Element> {
            auto* display = Display::main();
            if (!display) return nullptr;
            return display->loader().layout(kLayout)->instantiateTemplate(kRowTemplate);
        };
    if (stepsData_) {
        // Moved out and reset so that a later panel does not start with this one's steps.
        auto data = std::move(*stepsData_);
        stepsData_.reset();
        SetData(lessonName_, std::move(data));
    }
}

void K3Steps::SetData(std::string lessonName, K3StepTable steps) {
    auto* view = stepsView_.get();
    if (!view) {
        log::error("StepView is null.");
        return;
    }
    view->SetData(std::move(lessonName), std::move(steps));
}

void K3Steps::Hide() {
    auto* live = instance();
    if (auto* view = live ? live->stepsView() : nullptr) view->Hide(true);
}

void K3Steps::SetStep(K3ExamSteps step, bool rightOrWrong) {
    auto* live = instance();
    if (!live) return;
    auto* view = live->stepsView();
    if (!view) {
        log::error("StepView is null.");
        return;
    }
    view->SetItemStatus(step, rightOrWrong);
}

void K3Steps::SetTrafficLight(TrafficLightState state) {
    auto* live = instance();
    if (!live) return;
    // Made once and then reused, so repeated states only update the view that is there.
    if (!live->trafficLightView_.get()) {
        if (auto* c = live->container_.get()) {
            auto& view = c->AddNew<TrafficLightView>(true);
            view.setName("TrafficLight");
            live->trafficLightView_ = Handle<TrafficLightView>(&view);
        }
    }
    if (auto* light = live->trafficLightView()) light->SetState(state);
}

void K3Steps::HideTrafficLight() {
    auto* live = instance();
    if (!live) return;
    auto* light = live->trafficLightView();
    auto* c = live->container_.get();
    if (light && c) c->Remove(*light, true);
    // Forgetting the view makes the next `SetTrafficLight` add a new one.
    live->trafficLightView_.reset();
}

void K3Steps::ReStart() {
    auto* live = instance();
    if (!live) return;
    if (auto* view = live->stepsView()) view->ReStart();
    if (auto* light = live->trafficLightView()) light->ReStart();
}

}  // namespace vesk
