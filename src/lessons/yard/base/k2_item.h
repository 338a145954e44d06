#pragma once
/// The wiring of a yard item that has no demonstration and no guide marks, the large vehicle's items: its lesson,
/// its helped and its examined run. An item gives only its record type, its phases, its phase detection and its
/// examiner, through a description of the form
///
///     struct HighwayItem {
///         using Env = HighwayEnvData;
///         using Phase = HighwayPhase;
///         using Detection = HighwayPhaseDetection;
///         using Examiner = HighwayExaminer;
///         static constexpr LessonType kLesson = LessonType::Highway;
///         static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence);
///         static void ConfigureScreen(UIConfig&) {}
///     };
///
/// The detection is made as `Detection(vehicle, env, stopTimer)` and offers `Update`, `SetEnvData`, `Reset` (back
/// to Invalid), `Release`, `phase` and `phaseChangeCallback`; the examiner, a `K2Examer`, is made as
/// `Examiner(vehicle, env, stopTimer, isExam, deductionTable)` and offers `SetPhase` and `SetEnvData`.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "lessons/yard/base/k2.h"
#include "lessons/yard/base/k2_mode_parts.h"

namespace vesk {

/// The phase detection and the examiner of one run, bound to the part that owns them.
template <class Item>
class K2ItemRun {
public:
    using Env = typename Item::Env;
    using Phase = typename Item::Phase;
    using Detection = typename Item::Detection;
    using Examiner = typename Item::Examiner;

    template <class Part>
    K2ItemRun(Part& part, VeskVehicle* vehicle, const EnvData* env, bool isExam, const K2ExamTextAudio* table)
        : env_(dynamic_cast<const Env*>(env)) {
        detection_ = std::make_unique<Detection>(vehicle, env_, &part.stopTimer());
        detection_->phaseChangeCallback = [this](Phase phase) { OnPhaseChanged(phase); };
        examer_ = std::make_unique<Examiner>(vehicle, env_, &part.stopTimer(), isExam, table);
        examer_->kouFenCallback = [&part](C1C2KouFen code) { part.OnKouFen(code); };
        examer_->finishCallback = [&part] { part.OnFinish(); };
    }

    void Update() {
        if (detection_) detection_->Update();
        if (examer_) examer_->Update();
    }
    void ReStart() {
        if (examer_) examer_->ReStart();
        if (detection_) detection_->Reset();
    }
    void Reset() {
        if (examer_) examer_->Reset();
        if (detection_) detection_->Reset();
    }
    /// The examiner lets the stop timer go; the part then frees it with its other components.
    void Release() {
        if (detection_) detection_->Release();
        if (examer_) examer_->Release();
        detection_.reset();
        examer_.reset();
        env_ = nullptr;
    }
    void SetEnv(const EnvData* env, int index) {
        env_ = dynamic_cast<const Env*>(env);
        if (detection_) detection_->SetEnvData(env_);
        if (examer_) {
            examer_->SetEnvData(env_);
            examer_->SetEnvIndex(index);
        }
    }

    const Env* envData() const { return env_; }
    Detection* phaseDetection() const { return detection_.get(); }
    Examiner* examer() const { return examer_.get(); }

private:
    void OnPhaseChanged(Phase phase) {
        log::info("Phase: {}", enumName(phase));
        if (examer_) examer_->SetPhase(phase);
    }

    const Env* env_ = nullptr;
    std::unique_ptr<Detection> detection_;
    std::unique_ptr<Examiner> examer_;
};

/// The helped run: the examiner judges, and only the learner ends it.
template <class Item>
class K2ItemExercise : public K2Exercise {
public:
    K2ItemExercise(VeskVehicle* vehicle, SpawnPoint spawnPoint, const EnvData* env, int envIndex,
                   const K2ExamTextAudio* table = nullptr)
        : K2Exercise(vehicle, spawnPoint, envIndex), run_(*this, vehicle, env, false, table) {}

    void Update() override {
        K2Exercise::Update();
        // A stop's listener may have ended the run and released the part.
        if (!released_) run_.Update();
    }
    void ReStart() override {
        K2Exercise::ReStart();
        run_.ReStart();
    }
    void Reset() override {
        K2Exercise::Reset();
        run_.Reset();
    }
    void Release() override {
        released_ = true;
        run_.Release();
        K2Exercise::Release();
    }
    void SetEnv(const EnvData* env, int index) override {
        K2Exercise::SetEnv(env, index);
        envIndex_ = index;
        run_.SetEnv(env, index);
    }

    const K2ItemRun<Item>& run() const { return run_; }

private:
    K2ItemRun<Item> run_;
    bool released_ = false;
};

/// The examined run, also built by the whole yard test with an all-zero spawn point. It counts as really started
/// from the beginning.
template <class Item>
class K2ItemExam : public K2Exam {
public:
    K2ItemExam(VeskVehicle* vehicle, SpawnPoint spawnPoint, const EnvData* env, const K2ExamTextAudio* table = nullptr)
        : K2Exam(vehicle, spawnPoint), run_(*this, vehicle, env, true, table) {}

    void Update() override {
        K2Exam::Update();
        if (!released_) run_.Update();
    }
    void ReStart() override {
        K2Exam::ReStart();
        run_.ReStart();
    }
    void Reset() override {
        K2Exam::Reset();
        run_.Reset();
    }
    void Release() override {
        released_ = true;
        run_.Release();
        K2Exam::Release();
    }
    void SetEnv(const EnvData* env, int index) override {
        K2Exam::SetEnv(env, index);
        run_.SetEnv(env, index);
    }

    const K2ItemRun<Item>& run() const { return run_; }

private:
    K2ItemRun<Item> run_;
    bool released_ = false;
};

/// The lesson of such an item: the record of the stored route (clamped to the licence's list), the top view over
/// it, and no route picker, demonstration or guide marks.
template <class Item>
class K2ItemLesson : public K2 {
public:
    using Env = typename Item::Env;

    explicit K2ItemLesson(const LaunchData& launchData) : K2(launchData, Item::kLesson, Chapter::K2) {}

    const std::vector<Env>* areas() const {
        const auto* yard = envData();
        return yard ? Item::Areas(*yard, Context::LicenseType()) : nullptr;
    }
    const Env* area(int route) const {
        const auto* list = areas();
        if (!list || route < 0 || static_cast<std::size_t>(route) >= list->size()) return nullptr;
        return &(*list)[static_cast<std::size_t>(route)];
    }

    int curRoute() override {
        const auto* list = areas();
        int last = list && !list->empty() ? static_cast<int>(list->size()) - 1 : 0;
        return std::clamp(K2::curRoute(), 0, last);
    }
    void curRoute(int value) override { K2::curRoute(value); }

    void Start() override {
        K2::Start();
        placeTopCamera(curRoute());
    }
    void ReStart() override {
        K2::ReStart();
        placeTopCamera(curRoute());
    }
    SubLessonPtr CreateExercise(const EnvData* env) override {
        auto part = std::make_unique<K2ItemExercise<Item>>(Context::vehicle.get(), spawnPoint, env, curRoute(),
                                                           k2ExamTextAudio());
        part->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
        return part;
    }
    SubLessonPtr CreateExam(const EnvData* env) override {
        auto part = std::make_unique<K2ItemExam<Item>>(Context::vehicle.get(), spawnPoint, env, k2ExamTextAudio());
        part->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
        return part;
    }
    void CreateUIConfig() override {
        K2::CreateUIConfig();
        // These items have no guide marks to switch.
        uiConfig->showIndicatorIcon = false;
        Item::ConfigureScreen(*uiConfig);
    }
    SpawnPoint GetSpawnPoint(int) override {
        const Env* record = area(curRoute());
        if (!record) {
            log::error("No area for {}.", enumName(Item::kLesson));
            return SpawnPoint::Default();
        }
        return record->ToWorld(record->spawnPoint);
    }

protected:
    void OnCreated() override {
        K2::OnCreated();
        curEnv = area(curRoute());
        if (!curEnv) log::error("No area for {}.", enumName(Item::kLesson));
    }

private:
    void placeTopCamera(int route) {
        const Env* record = area(route);
        if (!record) return;
        bool show = mode != LessonMode::Education && LocalData::Instance().MinimapVisible();
        cameraViews().PlaceTopView(record->GetTopCameraData(), show);
    }
};

}  // namespace vesk
