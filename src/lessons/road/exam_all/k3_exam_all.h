#pragma once
/// The whole road test (266): one drive along the town through every road item. While no item runs it watches the
/// items' start zones, and when the car front enters the zone of an item not yet done it builds that item's exam
/// and runs it until the item reports its end. Faults go through the road lesson's deductions, so any recorded one
/// ends the test; the test ends when every item is done. The gear item is part of it with a manual car only.

#include <map>
#include <vector>

#include "lessons/road/base/k3.h"

namespace vesk {

class K3ExamAll : public K3 {
public:
    struct EnvInfo {
        LessonType lesson;
    };

    explicit K3ExamAll(const LaunchData& launchData);

    void Update() override;
    void ReStart() override;
    void Release() override;
    /// The base makes no part of its own: the items' exams are made as the car reaches them.
    SubLessonPtr CreateEducation(const EnvData*) override { return nullptr; }
    SubLessonPtr CreateExercise(const EnvData*) override { return nullptr; }
    SubLessonPtr CreateExam(const EnvData*) override { return nullptr; }

    using K3::OnExamFinished;
    /// The end of one item's exam.
    void OnExamFinished(LessonType item);
    /// The end of the run, once every item is done.
    void OnAllExamFinished();

    /// The exam of one road item, with the lesson car, an all-zero spawn point and the scene's road map; none for a
    /// type that has no exam here.
    SubLessonPtr CreateItemExam(LessonType item);

    bool allExamsFinished = false;
    /// In the order that decides between two start zones the front lies in at once.
    std::vector<EnvInfo> envInfos;
    std::map<LessonType, bool> examFinishStatus;

    /// The item whose exam runs; Invalid between items.
    LessonType running() const { return running_; }

private:
    /// Takes the running item's part out; it goes at the end of the frame, as it may be inside its own update.
    void dropPart();

    LessonType running_ = LessonType::Invalid;
};

}  // namespace vesk
