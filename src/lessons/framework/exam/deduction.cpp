#include "lessons/framework/exam/deduction.h"

#include "engine/core/log.h"
#include "foundation/data/kou_fen_tables.h"

namespace vesk {

bool DeductionRules::Apply(ExamData& sheet, const Deduction& fault, LessonMode mode,
                           const std::function<PhotoPtr()>& takePhoto) {
    log::info("KouFen: {}", fault.code);
    if (fault.points > 0) sheet.AddKoufen(fault.code, fault.text, fault.points, takePhoto ? takePhoto() : nullptr);
    if (announce && fault.audio.isSet()) announce(fault.audio);
    return mode == LessonMode::Exam && sheet.currentPoint < kPassMark;
}

}  // namespace vesk
