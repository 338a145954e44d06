#pragma once
/// How a fault reported by an examiner reaches the score sheet: the examiner's voice line is always queued; only a
/// fault that the deduction table rates above 0 points is photographed and recorded; an exam ends once the score is
/// below the pass mark.

#include <functional>
#include <string>

#include "foundation/data/asset_ref.h"
#include "foundation/data/lesson_enums.h"
#include "lessons/framework/exam/exam_data.h"

namespace vesk {

struct Deduction {
    int code = 0;
    std::string text;
    int points = 0;
    AssetRef audio;
};

struct DeductionRules {
    /// Applies the fault; `takePhoto` is asked only for a recorded one. Answers whether the exam must end now.
    static bool Apply(ExamData& sheet, const Deduction& fault, LessonMode mode,
                      const std::function<PhotoPtr()>& takePhoto);
    /// Queues the examiner's line; the audio module wires it.
    static inline std::function<void(const AssetRef&)> announce;
};

}  // namespace vesk
