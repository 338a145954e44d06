#pragma once
/// The score sheet of one run: the points, from 100 and never below 0 through a deduction, and the deductions with
/// their photos. The lesson and the result page share it.

#include <cstdint>
#include <memory>
#include <string>

#include "lessons/framework/exam/kou_fen_record.h"

namespace vesk {

class ExamData {
public:
    static constexpr std::int32_t kFullPoints = 100;

    std::int32_t currentPoint = kFullPoints;

    const KouFenRecord& kouFenRecord() const { return kouFenRecord_; }
    /// Takes the points off, down to 0 at most, and records the deduction in full.
    void AddKoufen(std::int32_t id, std::string reason, std::int32_t point, PhotoPtr photo);
    /// Back to 100 points with no records; every photo freed.
    void Reset();
    void ReStart() { Reset(); }
    /// Any value, unchecked: basic practice grades its parking so.
    void SetCurPoint(std::int32_t point) { currentPoint = point; }
    void Release() { kouFenRecord_.Release(); }

private:
    KouFenRecord kouFenRecord_;
};

using ExamDataPtr = std::shared_ptr<ExamData>;

}  // namespace vesk
