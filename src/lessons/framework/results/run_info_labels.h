#pragma once
/// The facts of a finished run that the passed and failed pages both show: the lesson, score, car and mode, one
/// label each in a container. None of them takes pointers.

#include <array>

#include "engine/ui/widgets/label.h"
#include "lessons/framework/results/lesson_finish_info.h"

namespace vesk {

class RunInfoLabels {
public:
    /// Builds "BasicInfoContainer" with `containerStyle` under `parent`, and its labels with `labelStyle`.
    RunInfoLabels(ui::Element& parent, const char* containerStyle, const char* labelStyle);

    void Set(const LessonFinishBasicInfo& info);
    /// Lesson, score, car and mode, in this order.
    const std::array<ui::Label*, 4>& labels() const { return labels_; }

private:
    std::array<ui::Label*, 4> labels_{};
};

/// A named label with `style` that takes no pointers.
ui::Label& makeInfoLabel(ui::Element& parent, const char* name, const char* style);

}  // namespace vesk
