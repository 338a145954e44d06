#pragma once
/// The deductions of one run, one record per code in the order each code first occurred. A repeated code adds its
/// photo and one more count to its record and keeps the text and points of its first occurrence.

#include <cstdint>
#include <string>
#include <vector>

#include "lessons/framework/exam/photo.h"

namespace vesk {

class KouFenRecord {
public:
    struct Record {
        std::int32_t id = 0;  ///< the deduction code
        std::string reason;
        std::int32_t point = 0;  ///< of one occurrence
        std::int32_t times = 0;
        std::vector<PhotoPtr> photos;  ///< one per occurrence; an entry may be empty
    };

    static constexpr std::size_t kExpectedRecords = 5;
    static constexpr std::size_t kExpectedPhotos = 4;

    KouFenRecord() { recordsInner_.reserve(kExpectedRecords); }
    const std::vector<Record>& records() const { return recordsInner_; }
    void Add(std::int32_t id, std::string reason, std::int32_t point, PhotoPtr photo);
    /// Each frees every photo and empties the list.
    void Reset() { Release(); }
    void ReStart() { Release(); }
    void Release();

private:
    std::vector<Record> recordsInner_;
};

}  // namespace vesk
