/*
 * Queues show and hide requests for guide marks and applies them in step with a blink clock that
 * Update advances. Show and Hide only fill two waiting lists; Update applies hides during the off
 * half and shows at the flip to the on half, then blinks the active marks together. Hiding moves a
 * mark from the active map to the kept one unless it is to be destroyed, and a later show takes it
 * back or builds it through GetIndicator. Marks are built for the current route index, so a new
 * index discards both maps.
 */
#include "lessons/yard/base/k2_indicator_manager.h"

#include "engine/core/clock.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "lessons/framework/lesson/lesson_main_window.h"
#include "lessons/framework/lesson/lesson_ui_manager.h"

namespace vesk {

namespace {
constexpr float kQuXianEnterLift = 0.01f;   // m above the ground
constexpr Vec3 kQuXianEnterTurn{0, 90, 0};  // degrees, in the curve's frame

// Gives null for a missing list or an index outside it, so callers test one pointer. With two
// routes, index 1 gives the second record, while -1 and 2 give null. The result points into the
// list and is valid only as long as the list is unchanged.
template <class T>
const T* routeEntry(const std::vector<T>* list, int index) {
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return nullptr;
    return &(*list)[static_cast<std::size_t>(index)];
}
// Sends a list held by reference through the same range check; passing its address picks the
// pointer overload, so the call does not recurse.
template <class T>
const T* routeEntry(const std::vector<T>& list, int index) {
    return routeEntry(&list, index);
}
}  // namespace

K2IndicatorManager::K2IndicatorManager(LessonUIManager* uiManager, VehicleInterface* locator, const K2EnvData* envData,
                                       const K2EnvIndicatorData* envIndicatorData, int envIndex, bool visible)
    : uiManager_(uiManager),
      envData_(envData),
      envIndex_(envIndex),
      envIndicatorData_(envIndicatorData),
      locator_(locator),
      visible_(visible) {
    // Room for the first few requests, not a limit: the lists grow past three.
    indicatorsToShow_.reserve(3);
    indicatorsToHide_.reserve(3);
}

// The pointer is borrowed, and a kept mark gives null. Do not hold it across an Update, which may
// hide and destroy the mark.
Indicator* K2IndicatorManager::active(K2Indicator type) const {
    auto it = activeIndicators_.find(type);
    return it == activeIndicators_.end() ? nullptr : it->second.get();
}

void K2IndicatorManager::Show(K2Indicator type, std::optional<data::Transform> transform) {
    // A kind stays active until its pending hide is applied, so a show asked in between is
    // dropped, not queued behind the hide.
    if (IsActive(type)) return;
    indicatorsToShow_.push_back({type, transform});
}

// Queued without a check that the kind is active; applyHides makes that check when it reaches the
// request.
void K2IndicatorManager::Hide(K2Indicator type, bool destroy) {
    indicatorsToHide_.push_back({type, destroy});
}

void K2IndicatorManager::HideAll() {
    // A show still waiting belongs to the phase being left.
    indicatorsToShow_.clear();
    // The map itself is left alone: the marks count as active until applyHides moves them to the
    // kept map.
    for (auto& [type, mark] : activeIndicators_) indicatorsToHide_.push_back({type, false});
}

void K2IndicatorManager::SetVisible(bool visible) {
    // Setting the same value again must not restart the rhythm, which ShowAllImmediate would do.
    if (visible == visible_) return;
    visible_ = visible;
    if (visible)
        ShowAllImmediate();
    else
        HideAllImmediate();
}

// Starts a fresh on half, so the marks get a full interval before the next off half. Shows still
// waiting are not applied here; they come with the next flip from off to on, a little over 1.2 s
// later.
void K2IndicatorManager::ShowAllImmediate() {
    for (auto& [type, mark] : activeIndicators_) mark->Show();
    indicatorStatus_ = IndicatorStatus::Show;
    elapsedTime_ = 0;
}

// Leaves the maps and the rhythm alone, so Update goes on applying requests while the marks are
// hidden, and ShowAllImmediate brings back whatever is active by then.
void K2IndicatorManager::HideAllImmediate() {
    for (auto& [type, mark] : activeIndicators_) mark->Hide();
}

void K2IndicatorManager::setEnvIndex(int index) {
    if (index == envIndex_) return;
    envIndex_ = index;
    discardAll();
}

// Works at once, without waiting for the off half. Rhythm and visibility stay as they are, so
// shows asked afterwards join the running rhythm.
void K2IndicatorManager::discardAll() {
    indicatorsToShow_.clear();
    indicatorsToHide_.clear();
    for (auto* marks : {&activeIndicators_, &unActiveIndicators_}) {
        for (auto& [type, mark] : *marks) {
            mark->Hide();
            mark->Destroy();
        }
        marks->clear();
    }
}

void K2IndicatorManager::Update() {
    elapsedTime_ += static_cast<float>(Clock::main().deltaTime());
    // Runs on each Update of the off half, so a hide asked there takes effect on the next Update,
    // while one asked in the on half waits for the first Update after the flip. Standing before
    // the flip, it also clears the pending hides before applyShows can run.
    if (indicatorStatus_ == IndicatorStatus::Hide) applyHides();
    // The flip needs more than the interval, and the excess is dropped. With 0.25 s frames the sum
    // goes 0.25, 0.5, 0.75: the third frame flips and the next half starts from 0, not 0.15. A
    // single long frame flips only once.
    if (elapsedTime_ <= IntervalTime) return;
    elapsedTime_ = 0;
    bool toShow = indicatorStatus_ == IndicatorStatus::Hide;
    indicatorStatus_ = toShow ? IndicatorStatus::Show : IndicatorStatus::Hide;
    // Comes before the visibility test, so marks asked for while the guides are switched off still
    // become active.
    if (toShow) applyShows();
    if (!visible_) return;
    // Marks just added by applyShows are already in the map and get the same Blink call, which
    // keeps them in phase with the others.
    for (auto& [type, mark] : activeIndicators_) mark->Blink(toShow);
}

void K2IndicatorManager::applyHides() {
    // The list is moved out first, so a request made while a mark is being hidden lands in the
    // member list for a later Update and does not disturb this loop.
    auto hides = std::move(indicatorsToHide_);
    indicatorsToHide_.clear();
    for (const auto& request : hides) {
        auto it = activeIndicators_.find(request.indicator);
        // A kind asked for twice, say by Hide and then HideAll, has left the map by its second
        // request; that one is logged and the rest go on.
        if (it == activeIndicators_.end()) {
            log::error("Not find indicator {}", enumName(request.indicator));
            continue;
        }
        // Ownership is taken before the erase, which would otherwise drop the mark along with its
        // map entry.
        IndicatorPtr mark = std::move(it->second);
        activeIndicators_.erase(it);
        mark->Hide();
        // A destroyed mark is not kept, so the next show of its kind builds a new one.
        if (request.destroy)
            mark->Destroy();
        else
            unActiveIndicators_[request.indicator] = std::move(mark);
    }
}

void K2IndicatorManager::applyShows() {
    auto shows = std::move(indicatorsToShow_);
    indicatorsToShow_.clear();
    for (const auto& request : shows) {
        // Asked twice before this flip: the first request has made it active already.
        if (IsActive(request.indicator)) continue;
        IndicatorPtr mark;
        // A kept mark still fits the route, because setEnvIndex empties this map whenever the
        // index changes.
        if (auto kept = unActiveIndicators_.find(request.indicator); kept != unActiveIndicators_.end()) {
            mark = std::move(kept->second);
            unActiveIndicators_.erase(kept);
        } else {
            mark = GetIndicator(request.indicator);
        }
        // A kind that cannot be built is dropped, not retried; a later Show tries again.
        if (!mark) continue;
        // With the guides off the mark becomes active unshown, and ShowAllImmediate shows it when
        // they are switched on.
        if (visible_) mark->Show();
        mark->SetTransform(request.transform);
        activeIndicators_[request.indicator] = std::move(mark);
    }
}

void K2IndicatorManager::Release() {
    if (released_) return;
    // Set first, so a repeated call leaves at the test above. Update may still run afterwards and
    // finds the maps and lists empty.
    released_ = true;
    discardAll();
    uiManager_ = nullptr;
    mainWindowInner_.reset();
    locator_ = nullptr;
}

// The window is looked up at first need and cached; while the lookup yields nothing, each call
// tries again. After Release it gives null, since both the cache and the UI manager are cleared.
LessonMainWindow* K2IndicatorManager::mainWindow() {
    if (!mainWindowInner_ && uiManager_)
        mainWindowInner_ =
            Handle<LessonMainWindow>(dynamic_cast<LessonMainWindow*>(uiManager_->GetWindow(WindowType::MainWindow)));
    return mainWindowInner_.get();
}

// Null, whether from a missing car or a kind that has no point on it, makes carMark return no
// mark, and applyShows then drops the request.
VehicleInterface::Point K2IndicatorManager::carPoint(K2Indicator type) const {
    auto* car = locator_;
    if (!car) return nullptr;
    switch (type) {
        case K2Indicator::LeftRealMirrorBottom:
        case K2Indicator::LeftRealMirrorBottomCenger: return car->leftRealMirrorBottom();
        case K2Indicator::HeadLightLeft: return car->headLightLeft();
        case K2Indicator::HeadLightRight: return car->headLightRight();
        case K2Indicator::CarFront:
        case K2Indicator::CarFrontMiddle: return car->frontMiddle();
        case K2Indicator::CarRightWipeRoot: return car->rightWiperRoot();
        case K2Indicator::CarBackLeftWheel: return car->backLeftWheelForIndicator();
        case K2Indicator::CarEngineCoverLeftEdge: return car->engineCoverLeftEdge();
        case K2Indicator::SteeringWheelZeroPoint: return car->steeringWheelZeroPoint();
        default: return nullptr;
    }
}

IndicatorPtr K2IndicatorManager::carMark(VehicleInterface::Point point, std::string_view templatePath) const {
    if (!point) return nullptr;
    return std::make_unique<SimpleIndicator>(std::string(templatePath), point);
}

// Finds the line by its path in the current world; an empty path, no world or no such object all
// give null.
IndicatorPtr K2IndicatorManager::sceneLine(const std::string& path) const {
    auto* world = scene::World::current();
    auto* line = path.empty() || !world ? nullptr : world->find(path);
    if (!line) return nullptr;
    return std::make_unique<SimpleIndicator>(line, false);
}

IndicatorPtr K2IndicatorManager::mirrorMark(bool left) {
    // Both callbacks capture their flags by value, since they outlive this function. The mark gets
    // one that enlarges the mirror and one that sets it back, and each tolerates a null window.
    auto scale = [left](bool enlarged) {
        return [left, enlarged](LessonMainWindow* window) {
            if (window) window->SetRearMirrorScaled(left, enlarged);
        };
    };
    return std::make_unique<SimpleUIIndicator>(mainWindow(), scale(true), scale(false));
}

IndicatorPtr K2IndicatorManager::GetIndicator(K2Indicator type) {
    constexpr std::string_view kDot = "Indicators/SteeringWheelZeroPoint";
    constexpr std::string_view kCorner = "Indicators/ParkConer";
    // Painted lines are looked up by gear in the indicator data, yard areas by licence in the
    // environment data; both then use the same route index.
    const GearType gear = Context::VehicleGear();
    const LicenseType licence = Context::LicenseType();
    switch (type) {
        case K2Indicator::LeftRealMirrorBottom: return carMark(carPoint(type), "Indicators/LeftRealMirrorBottom");
        case K2Indicator::LeftRealMirrorBottomCenger:
        case K2Indicator::HeadLightLeft:
        case K2Indicator::HeadLightRight:
        case K2Indicator::CarFrontMiddle:
        case K2Indicator::CarRightWipeRoot:
        case K2Indicator::SteeringWheelZeroPoint: return carMark(carPoint(type), kDot);
        case K2Indicator::CarFront: return carMark(carPoint(type), "Indicators/CarFront");
        case K2Indicator::CarBackLeftWheel: return carMark(carPoint(type), "Indicators/Car_BackLeftWheel");
        case K2Indicator::CarEngineCoverLeftEdge: return carMark(carPoint(type), "Indicators/Car_EngineCoverLeftEdge");
        case K2Indicator::CarLeftWipeRoot: log::error("Not implemented."); return nullptr;
        case K2Indicator::PoDaoStop:
        case K2Indicator::PoDaoRightEdge: {
            auto* lines = envIndicatorData_ ? routeEntry(envIndicatorData_->PoDao(gear), envIndex_) : nullptr;
            if (!lines) return nullptr;
            return sceneLine(type == K2Indicator::PoDaoStop ? lines->stopLine : lines->rightEdge);
        }
        case K2Indicator::ZhiJiaoLeftEdge:
        case K2Indicator::ZhiJiaoRightEdge:
        case K2Indicator::ZhiJiaoTopEdge:
        case K2Indicator::ZhiJiaoBottomEdge: {
            auto* lines = envIndicatorData_ ? routeEntry(envIndicatorData_->ZhiJiao(gear), envIndex_) : nullptr;
            if (!lines) return nullptr;
            // The outer cases admit only four kinds, so the default here can only be the bottom
            // edge.
            switch (type) {
                case K2Indicator::ZhiJiaoLeftEdge: return sceneLine(lines->leftEdge);
                case K2Indicator::ZhiJiaoRightEdge: return sceneLine(lines->rightEdge);
                case K2Indicator::ZhiJiaoTopEdge: return sceneLine(lines->topEdge);
                default: return sceneLine(lines->bottomEdge);
            }
        }
        case K2Indicator::CheFangLeftLine:
        case K2Indicator::CheFangRightLine: {
            auto* lines = envIndicatorData_ ? routeEntry(envIndicatorData_->CheFang(gear), envIndex_) : nullptr;
            if (!lines) return nullptr;
            return sceneLine(type == K2Indicator::CheFangLeftLine ? lines->leftLine : lines->rightLine);
        }
        case K2Indicator::CheFangFrontLeftCorner:
        case K2Indicator::CheFangBackRightCorner: {
            auto* area = envData_ ? routeEntry(envData_->CheFang(licence), envIndex_) : nullptr;
            if (!area) return nullptr;
            // The bay's inner rear corner is its back-left one in the area frame.
            auto corner = type == K2Indicator::CheFangFrontLeftCorner ? ParkCorner::FrontLeft : ParkCorner::BackLeft;
            const char* path = type == K2Indicator::CheFangFrontLeftCorner ? "Indicators/ParkConer"
                                                                           : "Indicators/CheFang_BackRightCorner";
            return std::make_unique<SimpleIndicator>(path, area->GetCorner(corner, kCornerLineWidth));
        }
        case K2Indicator::QuXianEnter: {
            auto* area = envData_ ? routeEntry(envData_->QuXian(licence), envIndex_) : nullptr;
            if (!area) return nullptr;
            // The sign picks the side of the area's frame: with a lane 3.6 m wide, a left curve
            // puts the mark at z = 1.8 and any other at z = -1.8.
            float side = area->type == QuXianType::Left ? 1.0f : -1.0f;
            Vec3 at = area->ToWorldPos({0, kQuXianEnterLift, side * area->laneWidth / 2});
            return std::make_unique<SimpleIndicator>("Indicators/QuXianEnter", at, area->ToWorldRot(kQuXianEnterTurn));
        }
        case K2Indicator::QuXianRoadLeft:
        case K2Indicator::QuXianRoadRight: {
            auto* lines = envIndicatorData_ ? routeEntry(envIndicatorData_->QuXian(gear), envIndex_) : nullptr;
            if (!lines) return nullptr;
            return sceneLine(type == K2Indicator::QuXianRoadLeft ? lines->leftLine : lines->rightLine);
        }
        case K2Indicator::DaoCheBottomStopLine:
        case K2Indicator::DaoCheTopStopLine:
        case K2Indicator::DaoCheQimiLine:
        case K2Indicator::DaoCheParkBottomLine: {
            auto* lines = envIndicatorData_ ? routeEntry(envIndicatorData_->DaoChe(gear), envIndex_) : nullptr;
            if (!lines) return nullptr;
            switch (type) {
                case K2Indicator::DaoCheBottomStopLine: return sceneLine(lines->bottomStopLine);
                case K2Indicator::DaoCheTopStopLine: return sceneLine(lines->topStopLine);
                case K2Indicator::DaoCheQimiLine: return sceneLine(lines->qimiLine);
                default: return sceneLine(lines->parkBottomLine);
            }
        }
        case K2Indicator::DaoCheFrontLeftCorner:
        case K2Indicator::DaoCheFrontRightCorner:
        case K2Indicator::DaoCheBackLeftCorner:
        case K2Indicator::DaoCheBackRightCorner: {
            auto* area = envData_ ? routeEntry(envData_->DaoChe(licence), envIndex_) : nullptr;
            if (!area) return nullptr;
            // The corner is the offset from the first corner kind: DaoCheBackLeftCorner is 32,
            // less 30 gives 2. Both enums must therefore list the corners in the same order, with
            // ParkCorner counting from 0.
            auto corner =
                static_cast<ParkCorner>(static_cast<int>(type) - static_cast<int>(K2Indicator::DaoCheFrontLeftCorner));
            return std::make_unique<SimpleIndicator>(std::string(kCorner), area->GetCorner(corner, kCornerLineWidth));
        }
        case K2Indicator::RealMirrorLeft: return mirrorMark(true);
        case K2Indicator::RealMirrorRight: return mirrorMark(false);
        // These kinds have no mark to build; they leave the switch for the error log below and
        // return null.
        case K2Indicator::LeftMirror:
        case K2Indicator::RightMirror:
        case K2Indicator::CarBodyLeftEdge:
        case K2Indicator::Invalid: break;
    }
    log::error("Not supported indicator {}", enumName(type));
    return nullptr;
}

}  // namespace vesk
