/*
 * Records a fault before it looks at the score, so the very fault that breaks the pass mark ends
 * the exam.
 */
#include "lessons/framework/exam/deduction.h"

#include "foundation/data/kou_fen_tables.h"

namespace vesk {

bool DeductionRules::Apply(ExamData& sheet, const Deduction& fault, LessonMode mode,
                           const std::function<PhotoPtr()>& takePhoto,
                           const std::function<void(const AssetRef&)>& announce) {
    // `cost` replaces only the amount: a cost of 0 still leaves a record.
    if (fault.points > 0)
        sheet.AddKoufen(fault.code, fault.text, fault.cost.value_or(fault.points), takePhoto ? takePhoto() : nullptr);
    if (announce) announce(fault.audio);
    return mode == LessonMode::Exam && sheet.currentPoint < kPassMark;
}

}  // namespace vesk
