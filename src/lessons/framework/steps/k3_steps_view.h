#pragma once
/// The road checklist panel: the item's title over one row a step, each row with a mark that stays idle until the
/// examiner decides and then shows right or wrong. Rows are made from the layout's row template and kept in a pool
/// while the panel lives, so a new item reuses them. The panel slides down into view and up out of it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/core/handle.h"
#include "engine/ui/animation/schedule.h"
#include "engine/ui/widgets/label.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/element_base.h"
#include "lessons/framework/steps/k3_exam_steps.h"

namespace vesk {

class K3StepItemView : public ui::ElementBase {
public:
    enum Status : int { Idle = 0, Right = 1, Wrong = 2 };

    K3StepItemView();
    void Init() override;

    /// An empty name leaves the label as it was.
    void SetStepName(std::string name);
    void SetStepStatus(int status);
    void SetStep(K3ExamSteps step) { step_ = step; }
    /// Idle, named "Idle".
    void Reset();

    K3ExamSteps step() const { return step_; }
    const std::string& stepName() const { return stepName_; }
    int status() const { return status_; }

private:
    void applyStatus();

    Handle<ui::Element> idle_, right_, wrong_;
    Handle<ui::Label> label_;
    K3ExamSteps step_ = K3ExamSteps::Invalid;
    std::string stepName_;
    int status_ = Idle;
};

class K3StepsView : public ui::GradientElement {
public:
    static constexpr float kSlideOffset = -150;  ///< panel units above its place when out of view
    static constexpr double kSlideMs = 500;

    /// Makes one row: an element holding the row "Root"; the layout's row template.
    using ItemTemplate = std::function<std::unique_ptr<ui::Element>()>;

    K3StepsView();
    void Init() override;

    /// Shows the panel and writes the title and the steps, every mark idle.
    void SetData(std::string lessonName, K3StepTable data);
    /// Slides in; a slide-out under way is stopped and turned round.
    void Show();
    /// Slides out, then hides.
    void Hide(bool anim = true);
    /// Marks the first row of `step` right or wrong; a step without a row is ignored.
    void SetItemStatus(K3ExamSteps step, bool succeed);
    /// Every mark back to idle; the rows stay.
    void ReStart();

    /// The row template; set by the panel's host before the first layout.
    ItemTemplate itemTemplate;

    const std::vector<Handle<K3StepItemView>>& items() const { return curItems_; }
    std::size_t cachedItems() const { return itemsCache_.size(); }
    ui::Label* lessonNameLabel() const { return lessonNameLabel_.get(); }
    bool leaving() const { return leaving_; }

private:
    /// A row from the pool, else a new one; null without a template.
    std::unique_ptr<ui::Element> PullItem();
    void PushItem(std::unique_ptr<ui::Element> item);
    void applyData();
    /// Moves the panel's vertical offset from where it is to `y`.
    void slideTo(float y, animation::Ease ease, std::function<void()> done);

    Handle<ui::Label> lessonNameLabel_;
    Handle<ui::Element> itemContainer_;
    std::vector<std::unique_ptr<ui::Element>> itemsCache_;
    std::vector<Handle<K3StepItemView>> curItems_;
    std::string lessonName_;
    K3StepTable data_;
    bool hasData_ = false;
    Handle<ui::ValueAnimation> slide_;
    bool leaving_ = false;  ///< sliding out
};

}  // namespace vesk
