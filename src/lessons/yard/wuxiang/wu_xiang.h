#pragma once
/// The whole yard test (lessons 210 and 215): one drive through every yard item of the learner's licence class, in
/// whatever order the learner reaches them. When the car's front enters the area of an item not yet done, that
/// item's exam part is made and runs until the item ends; a part that has not really started gives way to the next
/// area entered. The run ends when every item is done, with one score for all of them.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "lessons/yard/base/k2.h"

namespace vesk {

class WuXiang : public K2 {
public:
    /// An item of the run and its areas on every route of the ground, in the asset's order.
    struct EnvInfo {
        LessonType lesson = LessonType::Invalid;
        std::vector<const EnvData*> envData;
    };

    /// Builds the scene object of a route's guiders (arrows on the ground) from the guider asset; the content
    /// layer fills it.
    using GuiderMaker = std::function<scene::SceneObject*(const AssetRef& guider)>;
    static inline GuiderMaker makeGuider;

    explicit WuXiang(const LaunchData& launchData);
    ~WuXiang() override;

    void Start() override;
    void Update() override;
    void ReStart() override;
    void Release() override;
    void SetRoute(int index) override;
    void CreateUIConfig() override;
    SpawnPoint GetSpawnPoint(int index) override;
    /// The item's own start is announced as its area is entered.
    void PlayStartAudio() override {}
    void CreateSubLessonIfNecessary() override;
    /// The route is the whole test's, whatever item runs.
    int curRoute() override;
    void curRoute(int value) override;
    /// The go announcement is the whole test's, at the start and after each restart.
    void OnExamGo() override;
    /// The end of the run: its finish announcement (the whole test's) at 80 points or more, and the result.
    void OnExamFinished() override;
    using K2::OnExamFinished;
    /// The finish callback of each item's exam part.
    void OnExamFinished(LessonType item);
    void LoadRoadGuiders(int route);

    /// Builds the exam part of `item` on `area`, with the lesson car and an all-zero spawn point; none for an item
    /// the whole test does not know.
    SubLessonPtr CreateItemExam(LessonType item, const EnvData* area);
    /// Whether the whole test can build the exam part of `item`.
    static bool Supports(LessonType item);

    std::vector<EnvInfo> envInfos;
    /// One entry an item of the licence, in the order of `envInfos`: true once done.
    std::vector<std::pair<LessonType, bool>> examFinishStatus;
    bool allExamsFinished = false;
    Handle<scene::SceneObject> guiderObject;
    LicenseType licenseType = LicenseType::C1;
    std::vector<const EnvData*> poDaoEnvs;
    bool c2PoDaoHaveTiped = false;

    /// The items of a licence class, in their order of priority.
    static std::vector<LessonType> Items(LicenseType licence);
    bool IsFinished(LessonType item) const;

private:
    void buildItems();
    void followCar();
    void releaseGuider();
    Task<> loadGuider(AssetRef guider, int request);

    int guiderRequest_ = 0;
    Task<> guiderLoad_;
};

}  // namespace vesk
