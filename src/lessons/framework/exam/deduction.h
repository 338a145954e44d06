#pragma once
/// How a fault reported by an examiner reaches the score sheet, the one rule of every lesson: the examiner's voice
/// line is always queued; only a fault that the deduction table rates above 0 points is photographed and recorded;
/// an exam ends once the score is below the pass mark. `Lesson::Deduct` applies it to the running lesson.

#include <functional>
#include <optional>
#include <string>

#include "foundation/data/asset_ref.h"
#include "foundation/data/lesson_enums.h"
#include "lessons/framework/exam/exam_data.h"

namespace vesk {

/// A fault as its family's deduction table reads it.
struct Deduction {
    int code = 0;
    std::string text;
    int points = 0;  ///< the table's points for the code
    AssetRef audio;  ///< the examiner's line
    /// What a recorded fault costs when it is not the table's points: a road examiner passes its own.
    std::optional<int> cost;
};

struct DeductionRules {
    /// Applies the fault to `sheet`; `takePhoto` is asked only for a recorded one, `announce` for every one.
    /// Answers whether the exam must end now.
    static bool Apply(ExamData& sheet, const Deduction& fault, LessonMode mode,
                      const std::function<PhotoPtr()>& takePhoto, const std::function<void(const AssetRef&)>& announce);
};

}  // namespace vesk
