/*
 * Keeps the score and the list of deductions together: a deduction lowers the one and extends the
 * other.
 */
#include "lessons/framework/exam/exam_data.h"

#include <algorithm>

namespace vesk {

void KouFenRecord::Add(std::int32_t id, std::string reason, std::int32_t point, PhotoPtr photo) {
    auto found = std::find_if(recordsInner_.begin(), recordsInner_.end(), [id](const Record& r) { return r.id == id; });
    if (found != recordsInner_.end()) {
        // An empty photo is added too, so that `photos` stays as long as `times`.
        found->photos.push_back(std::move(photo));
        ++found->times;
        return;
    }
    Record record{id, std::move(reason), point, 1, {}};
    record.photos.reserve(kExpectedPhotos);
    record.photos.push_back(std::move(photo));
    recordsInner_.push_back(std::move(record));
}

void KouFenRecord::Release() {
    for (auto& record : recordsInner_)
        for (auto& photo : record.photos)
            if (photo) photo->Release();
    recordsInner_.clear();
}

void ExamData::AddKoufen(std::int32_t id, std::string reason, std::int32_t point, PhotoPtr photo) {
    // With 5 points left, a deduction of 10 gives 0, not -5, while the record still says 10.
    currentPoint = std::max(currentPoint - point, 0);
    kouFenRecord_.Add(id, std::move(reason), point, std::move(photo));
}

void ExamData::Reset() {
    currentPoint = kFullPoints;
    kouFenRecord_.Reset();
}

}  // namespace vesk
