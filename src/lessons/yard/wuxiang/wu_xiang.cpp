/*
 * Runs all the yard items of a licence as one exam. buildItems lists the items with their areas;
 * CreateSubLessonIfNecessary finds an unfinished item whose area holds the car's front and has
 * CreateItemExam build its part. The part reports deductions and its finish through callbacks, and
 * OnExamFinished marks the item done and drops the part. When no item is left the whole exam ends
 * and Update stops. Beside this, the chosen route sets the spawn point and the guider object,
 * which is loaded a frame later.
 */
#include "lessons/yard/wuxiang/wu_xiang.h"

#include <fmt/format.h>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/lesson_utils.h"
#include "lessons/yard/chefang/che_fang.h"
#include "lessons/yard/daoche/dao_che_mode_parts.h"
#include "lessons/yard/emergencystop/emergency_stop.h"
#include "lessons/yard/highway/highway.h"
#include "lessons/yard/narrowgate/narrow_gate.h"
#include "lessons/yard/narrowroad/narrow_road_turn_around.h"
#include "lessons/yard/podao/po_dao.h"
#include "lessons/yard/poletest/pole_test.h"
#include "lessons/yard/quxian/qu_xian.h"
#include "lessons/yard/rainfog/rain_fog.h"
#include "lessons/yard/sharpbend/sharp_bend.h"
#include "lessons/yard/singlesidebridge/single_side_bridge.h"
#include "lessons/yard/tunnel/tunnel_driving.h"
#include "lessons/yard/zhijiao/zhi_jiao.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

namespace {
// Stores pointers to the list's own elements, so the yard data must outlive them and its vectors
// must not grow or move. A null list adds nothing.
template <class T>
void addAreas(std::vector<const EnvData*>& out, const std::vector<T>* list) {
    if (!list) return;
    for (const auto& area : *list) out.push_back(&area);
}

/// An item's exam part on its area; a record of another type is taken as none.
template <class Part>
SubLessonPtr itemExamOf(const EnvData* area, VeskVehicle* car, const K2ExamTextAudio* table) {
    return std::make_unique<Part>(car, SpawnPoint::Default(), dynamic_cast<const typename Part::Env*>(area), table);
}
}  // namespace

WuXiang::WuXiang(const LaunchData& launchData) : K2(launchData, LessonType::WuXiang, Chapter::K2) {
    // Must come first: buildItems and LoadRoadGuiders both choose by this licence.
    licenseType = LocalData::Instance().LicenseSelectedVehicle().licenseType;
    buildItems();
    LoadRoadGuiders(curRoute());
}

WuXiang::~WuXiang() = default;

// The order matters where areas overlap, because they are searched in this order and the first
// match wins. A licence not named here has no items.
std::vector<LessonType> WuXiang::Items(LicenseType licence) {
    using L = LessonType;
    switch (licence) {
        case LicenseType::C1: return {L::CheFang, L::DaoChe, L::PoDao, L::QuXian, L::ZhiJiao};
        case LicenseType::C2: return {L::CheFang, L::DaoChe, L::QuXian, L::ZhiJiao};
        case LicenseType::B2:
            return {L::CheFang,       L::PoDao,      L::QuXian,           L::ZhiJiao, L::NarrowRoad,
                    L::TunnelDriving, L::SharpBend,  L::SingleSideBridge, L::Highway, L::RainFog,
                    L::PoleTest,      L::NarrowGate, L::EmergencyStop};
    }
    return {};
}

// Fills envInfos and examFinishStatus in step, one entry each per item. Without yard data the
// items are still listed, but with no areas to start them from.
void WuXiang::buildItems() {
    envInfos.clear();
    examFinishStatus.clear();
    poDaoEnvs.clear();
    if (licenseType != LicenseType::C1 && licenseType != LicenseType::C2 && licenseType != LicenseType::B2) {
        log::error("Not supported license type: {}", static_cast<int>(licenseType));
        return;
    }
    const auto* yard = envData();
    auto licence = Context::LicenseType();
    for (LessonType item : Items(licenseType)) {
        EnvInfo info{item, {}};
        if (yard) {
            switch (item) {
                case LessonType::CheFang: addAreas(info.envData, yard->CheFang(licence)); break;
                case LessonType::DaoChe: addAreas(info.envData, yard->DaoChe(licence)); break;
                case LessonType::PoDao: addAreas(info.envData, yard->PoDao(licence)); break;
                case LessonType::QuXian: addAreas(info.envData, yard->QuXian(licence)); break;
                case LessonType::ZhiJiao: addAreas(info.envData, yard->ZhiJiao(licence)); break;
                case LessonType::NarrowRoad: addAreas(info.envData, yard->NarrowRoad(licence)); break;
                case LessonType::TunnelDriving: addAreas(info.envData, yard->Tunnel(licence)); break;
                case LessonType::SharpBend: addAreas(info.envData, yard->SharpBend(licence)); break;
                case LessonType::SingleSideBridge: addAreas(info.envData, yard->SingleSideBridge(licence)); break;
                case LessonType::Highway: addAreas(info.envData, yard->Highway(licence)); break;
                case LessonType::RainFog: addAreas(info.envData, yard->RainFog(licence)); break;
                case LessonType::PoleTest: addAreas(info.envData, yard->PoleTest(licence)); break;
                case LessonType::NarrowGate: addAreas(info.envData, yard->NarrowGate(licence)); break;
                case LessonType::EmergencyStop: addAreas(info.envData, yard->EmergencyStop(licence)); break;
                default: break;
            }
        }
        envInfos.push_back(std::move(info));
        examFinishStatus.push_back({item, false});
    }
    // C2 has no slope item, so its slope areas are kept apart and serve only for the spoken tip.
    if (yard && licenseType == LicenseType::C2) addAreas(poDaoEnvs, &yard->poDaoC2);
}

// An item that is not on the list counts as not finished.
bool WuXiang::IsFinished(LessonType item) const {
    for (const auto& [lesson, done] : examFinishStatus)
        if (lesson == item) return done;
    return false;
}

// --- Run ---

void WuXiang::Start() {
    K2::Start();
    followCar();
}

// Locks the top view to the car and passes the distance between its front and back points, or 0 if
// either is missing. It is called again after an item finishes and on a restart, since starting an
// item may have placed the view over its area.
void WuXiang::followCar() {
    auto* car = Context::vehicle.get();
    if (!car) return;
    auto* top = cameraViews().topViewManager();
    if (!top) return;
    auto front = car->front(), back = car->back();
    top->LockTo(car->object(), front && back ? glm::distance(front->position(), back->position()) : 0.0f);
    top->Show(LocalData::Instance().MinimapVisible());
}

// Once all items are done the base is no longer updated either.
void WuXiang::Update() {
    if (allExamsFinished) return;
    K2::Update();
}

// Takes the first area of an unfinished item that holds the car's front. An item that has been
// created but not really started may still be given up for another one.
void WuXiang::CreateSubLessonIfNecessary() {
    // A started item is never interrupted.
    if (subLesson && subLesson->IsRealStarted()) return;
    auto* car = Context::vehicle.get();
    auto* front = car ? car->front() : nullptr;
    if (!front) return;
    const Vec3 at = front->position();
    const EnvInfo* found = nullptr;
    const EnvData* area = nullptr;
    for (const auto& info : envInfos) {
        if (IsFinished(info.lesson)) continue;
        // The area taken last is skipped; otherwise an item waiting to start would be built anew
        // on each call while the car stands in it.
        for (const EnvData* candidate : info.envData)
            if (candidate != curEnv && candidate->PointIn(at)) {
                found = &info;
                area = candidate;
                break;
            }
        // The inner break leaves only the loop over areas, so the search has to be ended here too.
        if (found) break;
    }
    if (!found) {
        if (licenseType == LicenseType::C2 && !c2PoDaoHaveTiped)
            for (const EnvData* slope : poDaoEnvs)
                if (slope->PointIn(at)) {
                    log::info("----------- podao tip");
                    if (auto* table = k2ExamTextAudio())
                        LessonUtils::PlayStartEndAudio(table->c2PodaoPassDirectly.audio);
                    // Set even when there is no audio table, so the slopes are not searched again
                    // after the first hit.
                    c2PoDaoHaveTiped = true;
                    break;
                }
        return;
    }
    // Set before the part is built, so an area whose part could not be made is not tried again
    // until another area is taken or the exam restarts.
    curEnv = area;
    log::info("Cur env is {}", enumName(found->lesson));
    // The abandoned item lets the car's contact slots go before the new item's examiner takes them.
    if (subLesson) subLesson->Release();
    dropSubLesson();
    SubLessonPtr made = CreateItemExam(found->lesson, area);
    if (!made) return;
    LessonType item = found->lesson;
    if (auto* part = dynamic_cast<DrivenPart*>(made.get()))
        part->finishCallback = [this, item] { OnExamFinished(item); };
    subLesson = std::move(made);
    lesson = item;
    OnExamStarted();
    // The tunnel leaves the top view as it stands; the other items move it to their area's own
    // camera data.
    if (item != LessonType::TunnelDriving)
        cameraViews().PlaceTopView(area->GetTopCameraData(), LocalData::Instance().MinimapVisible());
}

// Names the same items as the switch in CreateItemExam. A new item has to be added to both, and to
// Items and buildItems as well.
bool WuXiang::Supports(LessonType item) {
    switch (item) {
        case LessonType::CheFang:
        case LessonType::DaoChe:
        case LessonType::PoDao:
        case LessonType::QuXian:
        case LessonType::ZhiJiao:
        case LessonType::NarrowRoad:
        case LessonType::TunnelDriving:
        case LessonType::SharpBend:
        case LessonType::SingleSideBridge:
        case LessonType::Highway:
        case LessonType::RainFog:
        case LessonType::PoleTest:
        case LessonType::NarrowGate:
        case LessonType::EmergencyStop: return true;
        default: return false;
    }
}

// Builds the exam part but does not start it or store it; the caller does that. An item without a
// case gives null.
SubLessonPtr WuXiang::CreateItemExam(LessonType item, const EnvData* area) {
    auto* car = Context::vehicle.get();
    SubLessonPtr part;
    const auto* table = k2ExamTextAudio();
    switch (item) {
        case LessonType::CheFang: part = itemExamOf<CheFangExam>(area, car, table); break;
        case LessonType::DaoChe:
            // Built directly because its constructor takes this lesson and no audio table, which
            // itemExamOf does not provide for.
            part = std::make_unique<DaoCheExam>(this, car, SpawnPoint::Default(),
                                                dynamic_cast<const DaoCheEnvData*>(area));
            break;
        case LessonType::PoDao: part = itemExamOf<PoDaoExam>(area, car, table); break;
        case LessonType::QuXian: part = itemExamOf<QuXianExam>(area, car, table); break;
        case LessonType::ZhiJiao: part = itemExamOf<ZhiJiaoExam>(area, car, table); break;
        case LessonType::NarrowRoad: part = itemExamOf<NarrowRoadTurnAroundExam>(area, car, table); break;
        case LessonType::TunnelDriving: part = itemExamOf<TunnelDrivingExam>(area, car, table); break;
        case LessonType::SharpBend: part = itemExamOf<SharpBendExam>(area, car, table); break;
        case LessonType::SingleSideBridge: part = itemExamOf<SingleSideBridgeExam>(area, car, table); break;
        case LessonType::Highway: part = itemExamOf<HighwayExam>(area, car, table); break;
        case LessonType::RainFog: part = itemExamOf<RainFogExam>(area, car, table); break;
        case LessonType::PoleTest: part = itemExamOf<PoleTestExam>(area, car, table); break;
        case LessonType::NarrowGate: part = itemExamOf<NarrowGateExam>(area, car, table); break;
        case LessonType::EmergencyStop: part = itemExamOf<EmergencyStopExam>(area, car, table); break;
        default: log::error("Not supported lesson: {}", enumName(item)); return nullptr;
    }
    // Passes the part's deductions to this exam, so that they count towards the whole. A part of
    // another type is returned without the callback.
    if (auto* driven = dynamic_cast<K2DrivenPart<Exam>*>(part.get()))
        driven->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
    return part;
}

// Runs through the finish callback of an item's part. The item is marked done before the check for
// the end, so the last one counts: with the four items of C2, three finishes return early and the
// fourth ends the exam.
void WuXiang::OnExamFinished(LessonType item) {
    PlayLessonFinishAudio();
    for (auto& [lesson, done] : examFinishStatus)
        if (lesson == item) done = true;
    // Called from inside the part's own update: it goes to the end-of-frame bin, not away at once.
    if (subLesson) {
        subLesson->Stop();
        subLesson->Release();
    }
    dropSubLesson();
    // The part is gone, so the top view goes back to the car.
    followCar();
    lesson = LessonType::Invalid;
    log::info("Exam finished {}", enumName(item));
    // One item still open is enough to go on driving.
    for (const auto& [l, done] : examFinishStatus)
        if (!done) return;
    OnExamFinished();
    log::info("All exam finished.");
    allExamsFinished = true;
}

void WuXiang::OnExamFinished() {
    // The mark decides only whether the finish audio plays; the base's finish runs in either case.
    if (examData().currentPoint >= kPassMark)
        if (auto* table = k2ExamTextAudio()) LessonUtils::PlayStartEndAudio(table->GetFinishAudio(LessonType::WuXiang));
    Lesson::OnExamFinished();
}

void WuXiang::OnExamGo() {
    if (auto* table = k2ExamTextAudio()) LessonUtils::PlayStartEndAudio(table->GetGoAudio(LessonType::WuXiang));
}

// The running part is released and dropped before the base restarts. The scores of items are then
// cleared, so each can be taken again.
void WuXiang::ReStart() {
    if (subLesson) subLesson->Release();
    dropSubLesson();
    // Forgotten so that the area used last can be entered again at once.
    curEnv = nullptr;
    lesson = LessonType::Invalid;
    K2::ReStart();
    for (auto& status : examFinishStatus) status.second = false;
    allExamsFinished = false;
    followCar();
}

void WuXiang::Release() {
    if (isReleased) return;
    guiderLoad_.stop();
    // A new number makes any guider still on its way out of date.
    ++guiderRequest_;
    releaseGuider();
    K2::Release();
}

// --- Routes ---

int WuXiang::curRoute() {
    // A negative value means not read yet. The saved route is read once and kept, and a negative
    // saved value becomes route 0.
    if (curRoute_ >= 0) return curRoute_;
    auto& settings = LocalData::Instance();
    curRoute_ = std::max(
        0, settings.GetSelectedRoute(settings.K2SelectedRealEnv().envId, LessonType::WuXiang, Context::VehicleGear()));
    return curRoute_;
}

// Changes the kept value and the saved one together. The setting is stored by yard, lesson and
// gear, so each combination has its own route.
void WuXiang::curRoute(int value) {
    curRoute_ = value;
    auto& settings = LocalData::Instance();
    settings.SetSelectedRoute(settings.K2SelectedRealEnv().envId, LessonType::WuXiang, Context::VehicleGear(), value);
}

void WuXiang::SetRoute(int index) {
    K2::SetRoute(index);
    LoadRoadGuiders(index);
}

SpawnPoint WuXiang::GetSpawnPoint(int index) {
    // A negative index asks for the current route.
    if (index < 0) index = curRoute();
    const auto* yard = envData();
    const auto* list = yard ? yard->WuXiang(Context::LicenseType()) : nullptr;
    if (!list || list->empty()) return SpawnPoint::Default();
    // Too large an index takes the last spawn point: with three in the list, index 7 gives index
    // 2.
    auto i = std::min(static_cast<std::size_t>(std::max(index, 0)), list->size() - 1);
    return (*list)[i];
}

void WuXiang::CreateUIConfig() {
    K2::CreateUIConfig();
    const auto* yard = envData();
    const auto* list = yard ? yard->WuXiang(Context::LicenseType()) : nullptr;
    if (list && !list->empty()) {
        uiConfig->showRouteSelectIcon = true;
        auto routes = std::make_shared<RouteSelectData>();
        // The labels count from 1 while the selection counts from 0, so route 0 is shown as 线路1.
        for (std::size_t i = 0; i < list->size(); ++i) routes->mainText.push_back(fmt::format("线路{}", i + 1));
        routes->curSelection = curRoute();
        uiConfig->routeSelectData = std::move(routes);
    }
    licenseType = LocalData::Instance().LicenseSelectedVehicle().licenseType;
    // The tunnel and the rain and fog items, which are only in the B2 list, need these lights and
    // the wiper.
    if (licenseType == LicenseType::B2) {
        uiConfig->showHeadlight = true;
        uiConfig->showEmergencyLightBtn = true;
        uiConfig->showShiDengYiGuaBtn = true;
    }
}

// --- Guiders ---

void WuXiang::releaseGuider() {
    if (auto* o = guiderObject.get()) o->destroy();
    guiderObject.reset();
}

// The old guider goes first, so a route outside the list, or a yard without guiders, leaves none
// on show.
void WuXiang::LoadRoadGuiders(int route) {
    releaseGuider();
    // Each call takes a new number, and loadGuider keeps its object only if that number is still
    // the latest: a load with number 4 that arrives after 5 was given out destroys what it made.
    int request = ++guiderRequest_;
    guiderLoad_.stop();
    const auto* yard = envData();
    const auto* list = yard ? yard->Guiders(licenseType) : nullptr;
    if (!list || route < 0 || static_cast<std::size_t>(route) >= list->size()) return;
    guiderLoad_ = loadGuider((*list)[static_cast<std::size_t>(route)], request);
}

// Waits a frame before making the object. Both arguments are held by value, as the coroutine goes
// on after the caller has returned. If no maker is set, or it returns null, nothing is kept.
Task<> WuXiang::loadGuider(AssetRef guider, int request) {
    co_await NextFrame();
    auto make = makeGuider;
    scene::SceneObject* made = make ? make(guider) : nullptr;
    if (!made) co_return;
    // A guider that arrives after a newer request, or after the lesson has gone, is not kept.
    if (request != guiderRequest_ || isReleased) {
        // Not yet in guiderObject, so releaseGuider could not destroy it later.
        made->destroy();
        co_return;
    }
    guiderObject = Handle<scene::SceneObject>(made);
    log::info("Guider loaded.");
}

}  // namespace vesk
