#pragma once
/// The wiring that the yard items share, written once: the mode parts that hold an item's phase detection,
/// examiner and guide-mark chooser, and the lesson that keeps the item's area and route. An item's folder holds only
/// its phases, its rules and its marks, and names them in a traits struct:
///
///     struct Item {
///         using Env = ...;        // the area record
///         using Phase = ...;      // the phases, ending in Invalid
///         using Detection = ...;  // (VehicleInterface*, const Env*, StopTimingComponent*)
///         using Examer = ...;     // a K2Examer; see below
///         static constexpr LessonType kLesson = ...;
///         static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence);
///
///         // An item with a demonstration and guide marks (`GuidedYardItem`), the small cars' items:
///         using Indicator = ...;  // (K2IndicatorManagerPtr, const Env*)
///         static constexpr bool kItemTimer = ...;  // whether the examiner has a count-down
///         // The phase from which an exam counts as really started; none: from the start.
///         static constexpr std::optional<Phase> kRealStartPhase = ...;
///         // Optional: the road-wheel angle at full steering that its demonstration is planned for, degrees.
///         static constexpr float kDemonstrationLock = ...;
///
///         // An item without them, the lorry's own items: the controls its screen offers besides the usual.
///         static void ConfigureScreen(UIConfig& config);
///     };
///
/// A guided item's examiner is made as `Examer(vehicle, env, stopTimer, itemTimer, isExam)`, with the item timer
/// when it has one; an unguided item's as `Examer(vehicle, env, stopTimer, isExam, deductionTable)`, and it counts
/// as really started from the beginning. Either's lesson is a `YardItemLesson`, or an `ExtraEnvYardItemLesson` for an
/// item on a ground of its own. The whole yard test makes an item's exam part by itself, with the lesson car and the
/// item's area.

#include <algorithm>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "lessons/yard/base/k2.h"
#include "lessons/yard/base/k2_mode_parts.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

/// Road-wheel angle at full steering that the items' demonstrations are planned for, degrees.
inline constexpr float kYardDemonstrationLock = 35;

template <class Item>
void logYardPhase(typename Item::Phase phase) {
    log::info("Phase: {}", enumName(phase));
}

/// An item with a demonstration and guide marks.
template <class Item>
concept GuidedYardItem = requires { typename Item::Indicator; };

namespace yard_item_detail {
struct NoGuideMarks {};
template <class Item>
struct GuideMarks {
    using type = NoGuideMarks;
};
template <GuidedYardItem Item>
struct GuideMarks<Item> {
    using type = typename Item::Indicator;
};
}  // namespace yard_item_detail

/// The item's guide-mark chooser; an empty type for an item without guide marks.
template <class Item>
using GuideMarksOf = typename yard_item_detail::GuideMarks<Item>::type;

template <class Item>
class YardItemEducation : public K2Education {
public:
    using Env = typename Item::Env;
    using Phase = typename Item::Phase;

    YardItemEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline, const Env* envData,
                      K2IndicatorManagerPtr indicatorManager, int envIndex, K2SceneMiscData* sceneMiscData,
                      bool showIndicator)
        : K2Education(eduRoot, spawnPoint, std::move(timeline), envIndex, sceneMiscData), envData_(envData) {
        if (showIndicator)
            indicator_ = std::make_unique<typename Item::Indicator>(std::move(indicatorManager), envData_);
        auto* car = Context::vehicle.get();
        phaseDetection_ = std::make_unique<typename Item::Detection>(car, envData_, stopTimingComponent_);
        phaseDetection_->phaseChangeCallback = [this](Phase phase) { OnPhaseChanged(phase); };
        if (car) car->MaxSteerAngle(kLock);
        EnableCurbCollider(false);
        Init();
    }

    void Update() override {
        K2Education::Update();
        if (phaseDetection_) phaseDetection_->Update();
    }
    void ReStart() override {
        K2Education::ReStart();
        if (phaseDetection_) phaseDetection_->Reset();
        if (indicator_) indicator_->ReStart();
    }
    void Reset() override {
        K2Education::Reset();
        if (phaseDetection_) phaseDetection_->Reset();
        if (indicator_) indicator_->Reset();
    }
    void Release() override {
        EnableCurbCollider(true);
        if (phaseDetection_) phaseDetection_->Release();
        K2Education::Release();
        if (indicator_) indicator_->Release();
    }
    void SetEnv(const EnvData* envData, int index) override {
        envData_ = dynamic_cast<const Env*>(envData);
        SetEnvIndex(index);
        if (phaseDetection_) phaseDetection_->SetEnvData(envData_);
        if (indicator_) indicator_->SetEnvData(envData_);
    }

    typename Item::Detection* phaseDetection() const { return phaseDetection_.get(); }
    typename Item::Indicator* indicator() const { return indicator_.get(); }
    const Env* envData() const { return envData_; }

protected:
    virtual void OnPhaseChanged(Phase phase) {
        logYardPhase<Item>(phase);
        if (indicator_) indicator_->SetPhase(phase);
    }

private:
    static constexpr float kLock = [] {
        if constexpr (requires { Item::kDemonstrationLock; })
            return Item::kDemonstrationLock;
        else
            return kYardDemonstrationLock;
    }();

    const Env* envData_;
    std::unique_ptr<typename Item::Indicator> indicator_;
    std::unique_ptr<typename Item::Detection> phaseDetection_;
};

/// The helped run and the exam: the detection and the examiner on the driven car, fed by the part's stop timer and,
/// where the item has one, its count-down.
template <class Item, class Base>
class YardItemDrivenPart : public Base {
public:
    using Env = typename Item::Env;
    using Phase = typename Item::Phase;

    void Update() override {
        Base::Update();
        // A finish heard in the components or the detection may release this part: the rest of the frame is skipped.
        if (released_) return;
        if (phaseDetection_) phaseDetection_->Update();
        if (released_) return;
        if (examer_) examer_->Update();
    }
    void ReStart() override {
        Base::ReStart();
        if (examer_) examer_->ReStart();
        this->ResetItemTimer();
        if (phaseDetection_) phaseDetection_->Reset();
    }
    void Reset() override {
        Base::Reset();
        if (examer_) examer_->Reset();
        this->ResetItemTimer();
        if (phaseDetection_) phaseDetection_->Reset();
    }
    void Release() override {
        released_ = true;
        // The examiner lets the stop timer go; the base then frees it with the other components.
        if (phaseDetection_) phaseDetection_->Release();
        if (examer_) examer_->Release();
        Base::Release();
    }
    void SetEnv(const EnvData* envData, int index) override {
        envData_ = dynamic_cast<const Env*>(envData);
        if (phaseDetection_) phaseDetection_->SetEnvData(envData_);
        if (examer_) {
            examer_->SetEnvData(envData_);
            examer_->SetEnvIndex(index);
        }
    }

    typename Item::Detection* phaseDetection() const { return phaseDetection_.get(); }
    typename Item::Examer* examer() const { return examer_.get(); }
    const Env* envData() const { return envData_; }

protected:
    template <class... A>
    YardItemDrivenPart(VeskVehicle* vehicle, SpawnPoint spawnPoint, const Env* envData, A&&... base)
        : Base(vehicle, spawnPoint, std::forward<A>(base)...), envData_(envData) {}

    /// Makes the detection and the examiner, in that order, once the part's own members are set. `table` is for an
    /// unguided item's examiner.
    void makeDetectionAndExamer(bool isExam, const K2ExamTextAudio* table) {
        auto* car = this->vehicle();
        auto& stop = this->stopTimer();
        phaseDetection_ = std::make_unique<typename Item::Detection>(car, envData_, &stop);
        phaseDetection_->phaseChangeCallback = [this](Phase phase) { OnPhaseChanged(phase); };
        if constexpr (GuidedYardItem<Item>) {
            ExamTimer* timer = Item::kItemTimer ? &this->examTimer() : nullptr;
            examer_ = std::make_unique<typename Item::Examer>(car, envData_, &stop, timer, isExam);
        } else {
            examer_ = std::make_unique<typename Item::Examer>(car, envData_, &stop, isExam, table);
        }
        examer_->kouFenCallback = [this](C1C2KouFen code) { this->OnKouFen(code); };
        examer_->finishCallback = [this] { this->OnFinish(); };
    }
    virtual void OnPhaseChanged(Phase phase) = 0;

    const Env* envData_;
    std::unique_ptr<typename Item::Detection> phaseDetection_;
    std::unique_ptr<typename Item::Examer> examer_;
    bool released_ = false;
};

/// The helped run: the examiner judges, the guide marks show where the item has them, and only the learner ends it.
template <class Item>
class YardItemExercise : public YardItemDrivenPart<Item, K2Exercise> {
    using Driven = YardItemDrivenPart<Item, K2Exercise>;
    using Indicator = GuideMarksOf<Item>;

public:
    using typename Driven::Env;
    using typename Driven::Phase;

    /// The guide marks are made when `showIndicator` is true, for an item that has them; `table` is for an unguided
    /// item's examiner.
    YardItemExercise(VeskVehicle* vehicle, SpawnPoint spawnPoint, const Env* envData,
                     K2IndicatorManagerPtr indicatorManager, int envIndex, bool showIndicator,
                     const K2ExamTextAudio* table = nullptr)
        : Driven(vehicle, spawnPoint, envData, envIndex), indicatorManager_(std::move(indicatorManager)) {
        if constexpr (GuidedYardItem<Item>)
            if (showIndicator) indicator_ = std::make_unique<Indicator>(indicatorManager_, envData);
        this->makeDetectionAndExamer(false, table);
    }

    void ReStart() override {
        Driven::ReStart();
        if constexpr (GuidedYardItem<Item>)
            if (indicator_) indicator_->ReStart();
    }
    void Reset() override {
        Driven::Reset();
        if constexpr (GuidedYardItem<Item>)
            if (indicator_) indicator_->Reset();
    }
    void Release() override {
        Driven::Release();
        if constexpr (GuidedYardItem<Item>)
            if (indicator_) indicator_->Release();
    }
    void SetEnv(const EnvData* envData, int index) override {
        Driven::SetEnv(envData, index);
        this->envIndex_ = index;
        if constexpr (GuidedYardItem<Item>)
            if (indicator_) indicator_->SetEnvData(this->envData_);
    }

    Indicator* indicator() const
        requires GuidedYardItem<Item>
    {
        return indicator_.get();
    }

protected:
    void OnPhaseChanged(Phase phase) override {
        logYardPhase<Item>(phase);
        if constexpr (GuidedYardItem<Item>)
            if (indicator_) indicator_->SetPhase(phase);
        if (this->examer_) this->examer_->SetPhase(phase);
    }

private:
    K2IndicatorManagerPtr indicatorManager_;
    std::unique_ptr<Indicator> indicator_;
};

/// The examined run, also built by the whole yard test with an all-zero spawn point.
template <class Item>
class YardItemExam : public YardItemDrivenPart<Item, K2Exam> {
    using Driven = YardItemDrivenPart<Item, K2Exam>;

public:
    using typename Driven::Env;
    using typename Driven::Phase;

    /// `table` is for an unguided item's examiner.
    YardItemExam(VeskVehicle* vehicle, SpawnPoint spawnPoint, const Env* envData,
                 const K2ExamTextAudio* table = nullptr)
        : Driven(vehicle, spawnPoint, envData), isRealStarted_(!kRealStartPhase) {
        this->makeDetectionAndExamer(true, table);
    }

    bool IsRealStarted() const override { return isRealStarted_; }
    void IsRealStarted(bool started) override { isRealStarted_ = started; }

protected:
    void OnPhaseChanged(Phase phase) override {
        logYardPhase<Item>(phase);
        if (this->examer_) this->examer_->SetPhase(phase);
        if (kRealStartPhase && phase == *kRealStartPhase && !isRealStarted_) {
            isRealStarted_ = true;
            log::info("Is real started true.");
        }
    }

private:
    static constexpr std::optional<Phase> kRealStartPhase = [] {
        if constexpr (GuidedYardItem<Item>)
            return Item::kRealStartPhase;
        else
            return std::optional<Phase>();
    }();

    bool isRealStarted_;
};

/// A yard lesson of one item: its area for the chosen route (clamped to the licence's list), the top view over it,
/// and the item's parts. A guided item also has its demonstration and guide marks, the route picker, and the
/// spawn-point object moved onto the area; an unguided one has none of these.
template <class Item>
class YardItemLesson : public K2 {
public:
    using Env = typename Item::Env;
    static constexpr bool kGuided = GuidedYardItem<Item>;

    explicit YardItemLesson(const LaunchData& launchData) : K2(launchData, Item::kLesson, Chapter::K2) {}

    /// The licence's areas of the item, or none.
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
    void Release() override {
        if (isReleased) return;
        K2::Release();
        if (indicatorManager) indicatorManager->Release();
    }
    void SetRoute(int index) override {
        if constexpr (!kGuided) {
            K2::SetRoute(index);
        } else {
            if (const auto* next = area(index))
                curEnv = next;
            else
                log::error("Set route failed {}", index);
            K2::SetRoute(index);
            log::info("Route {}", index);
            routeChanged();
            // An exam makes no guide marks.
            if (indicatorManager) indicatorManager->setEnvIndex(index);
            if (subLesson) subLesson->SetEnv(curEnv, index);
            placeTopCamera(index);
        }
    }

    SubLessonPtr CreateEducation(const EnvData* env) override {
        if constexpr (!kGuided) {
            return nullptr;
        } else {
            int route = curRoute();
            indicatorManager = GetIndicatorManager(true, route);
            return std::make_unique<YardItemEducation<Item>>(eduRoot.get(), spawnPoint, timelineAsset(),
                                                             dynamic_cast<const Env*>(env), indicatorManager, route,
                                                             k2SceneMiscData(), showIndicator());
        }
    }
    SubLessonPtr CreateExercise(const EnvData* env) override {
        int route = curRoute();
        if constexpr (kGuided) indicatorManager = GetIndicatorManager(false, route);
        auto part = std::make_unique<YardItemExercise<Item>>(Context::vehicle.get(), spawnPoint,
                                                             dynamic_cast<const Env*>(env), indicatorManager, route,
                                                             kGuided && showIndicator(), k2ExamTextAudio());
        part->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
        return part;
    }
    SubLessonPtr CreateExam(const EnvData* env) override {
        auto part = std::make_unique<YardItemExam<Item>>(Context::vehicle.get(), spawnPoint,
                                                         dynamic_cast<const Env*>(env), k2ExamTextAudio());
        part->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
        return part;
    }

    void CreateUIConfig() override {
        K2::CreateUIConfig();
        if constexpr (!kGuided) {
            // These items have no guide marks to switch.
            uiConfig->showIndicatorIcon = false;
            Item::ConfigureScreen(*uiConfig);
        } else {
            const auto* list = areas();
            if (mode == LessonMode::Education || !list || !offersRoutes(list->size())) return;
            uiConfig->showRouteSelectIcon = true;
            auto routes = std::make_shared<RouteSelectData>();
            routes->mainText = routeLabels(list->size());
            routes->curSelection = curRoute();
            uiConfig->routeSelectData = std::move(routes);
        }
    }

    SpawnPoint GetSpawnPoint(int index) override {
        if (!kGuided || index < 0) index = curRoute();
        const auto* at = area(index);
        if (!at) {
            if (!kGuided) log::error("No area for {}.", enumName(Item::kLesson));
            return SpawnPoint::Default();
        }
        return at->ToWorld(localSpawn(*at));
    }

protected:
    void OnCreated() override {
        K2::OnCreated();
        const auto* at = area(curRoute());
        if (!at) {
            if (!kGuided) log::error("No area for {}.", enumName(Item::kLesson));
            return;
        }
        curEnv = at;
        if (kGuided) ModifySpawnPoints(Item::kLesson, at->pivot, spawnScale(*at));
    }

    /// The spawn point in the area's frame; outside a demonstration of a guided item the record's offset is added.
    virtual SpawnPoint localSpawn(const Env& at) {
        SpawnPoint local = at.spawnPoint;
        if (kGuided && mode != LessonMode::Education) local.position += at.spawnPointOffset;
        return local;
    }
    /// How the item's spawn-point object (its opening flight) is mirrored onto the area.
    virtual Vec3 spawnScale(const Env&) const { return Vec3(1); }
    virtual bool offersRoutes(std::size_t count) const { return count >= 2; }
    virtual std::vector<std::string> routeLabels(std::size_t count) const {
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < count; ++i) labels.push_back(fmt::format("线路{}", i + 1));
        return labels;
    }
    /// After `curEnv` has moved to a new route.
    virtual void routeChanged() {}

    void placeTopCamera(int route) {
        const auto* at = area(route);
        if (!at) return;
        bool show = mode != LessonMode::Education && LocalData::Instance().MinimapVisible();
        cameraViews().PlaceTopView(at->GetTopCameraData(), show);
    }
};

/// The lesson of an item on a ground that the yard shows only for it (the tunnel, the narrow road): the ground shown,
/// the record's own start with no offset, and the demonstration watched from outside the car.
template <class Item>
class ExtraEnvYardItemLesson : public YardItemLesson<Item> {
public:
    using YardItemLesson<Item>::YardItemLesson;

protected:
    void OnCreated() override {
        YardItemLesson<Item>::OnCreated();
        this->SetExtraEnvVisible(true);
        if (this->mode == LessonMode::Education)
            if (auto* camera = this->cameraController.get()) camera->SwitchTo(CameraType::OutVehicle);
    }
    SpawnPoint localSpawn(const typename Item::Env& at) override { return at.spawnPoint; }
};

}  // namespace vesk
