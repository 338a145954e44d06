// The drive tool's lesson commands: launching a lesson as the lobby does, and reporting the running one.

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "drive/driver.h"
#include "drive/driver_screen.h"
#include "engine/assets/asset_store.h"
#include "engine/core/enum_names.h"
#include "engine/scene/world.h"
#include "foundation/data/city_catalogue.h"
#include "foundation/data/context.h"
#include "foundation/data/pdata.h"
#include "foundation/data/yard_area_asset.h"
#include "foundation/loading/loading.h"
#include "foundation/settings/local_data.h"
#include "learner/model_learner.h"
#include "lessons/framework/launcher/launcher.h"
#include "lightsim/light_simulation.h"
#include "lobby/lobby.h"
#include "services/services.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::drive {

namespace {
constexpr int kCatalogueFrames = 600;  // frames the catalogues may take to load
constexpr int kLaunchFrames = 1800;    // frames a lesson may take from the request to its start
constexpr float kDegreesPerRadian = 57.29578f;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesASecond = 60;
constexpr int kAutodriveFrames = kFramesASecond * 400;  // the longest drive of a lesson: more than its item timer
// Every item of the yard and the lanes between them: the lorry's yard, with its thirteen items, takes an hour.
constexpr int kWholeTestFrames = kFramesASecond * 5400;
constexpr int kStuckFrames = kFramesASecond * 5;  // how long the learner waits on what it cannot mend

nlohmann::json fail(std::string message) {
    return {{"ok", false}, {"error", std::move(message)}};
}

nlohmann::json xyz(Vec3 v) {
    return {v.x, v.y, v.z};
}

nlohmann::json where(scene::SceneObject* point) {
    return point ? xyz(point->position()) : nlohmann::json();
}

/// The catalogue list that holds a lesson for a licence, as its chapter and the entry the lobby would start from.
struct CatalogueChoice {
    Chapter chapter = Chapter::Invalid;
    EntryType entry = EntryType::Invalid;
    const ui::LessonData* data = nullptr;
};

CatalogueChoice findLesson(const data::LessonData& catalogue, LessonType lesson, LicenseType licence) {
    struct List {
        Chapter chapter;
        EntryType entry;
        const std::vector<ui::LessonData>* lessons;
    };
    bool large = licence == LicenseType::B2;
    const List lists[] = {
        {Chapter::BasicPractice, EntryType::BasicPractice, &catalogue.basicPractice},
        {large ? Chapter::B2K2 : Chapter::K2, EntryType::K2, large ? &catalogue.B2_K2 : &catalogue.k2},
        {large ? Chapter::B2K3 : Chapter::K3, EntryType::K3, large ? &catalogue.B2_K3 : &catalogue.k3},
        {Chapter::AdvancedPractice, EntryType::AdvancedPractice, &catalogue.advanced},
    };
    for (const auto& list : lists)
        for (const auto& item : *list.lessons)
            if (item.lesson == lesson) return {list.chapter, list.entry, &item};
    return {};
}

/// The record `area` of `yard` as the data file has it: the list that holds it by address, then its entry there.
nlohmann::json yardRecord(const K2EnvData& yard, const EnvData* area, const nlohmann::json& file) {
    nlohmann::json found;
    auto look = [&](const char* key, const auto& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (static_cast<const EnvData*>(&list[i]) == area && file.contains(key) && file[key].size() > i)
                found = file[key][i];
    };
    look("cheFang", yard.cheFang), look("cheFangC2", yard.cheFangC2), look("cheFangB2", yard.cheFangB2);
    look("daoChe", yard.daoChe), look("daoCheC2", yard.daoCheC2);
    look("poDao", yard.poDao), look("poDaoC2", yard.poDaoC2), look("poDaoB2", yard.poDaoB2);
    look("quXian", yard.quXian), look("quXianC2", yard.quXianC2), look("quXianB2", yard.quXianB2);
    look("zhiJiao", yard.zhiJiao), look("zhiJiaoC2", yard.zhiJiaoC2), look("zhiJiaoB2", yard.zhiJiaoB2);
    look("narrowRoad", yard.narrowRoad), look("narrowRoadC2", yard.narrowRoadC2);
    look("narrowRoadB2", yard.narrowRoadB2);
    look("tunnelDriving", yard.tunnelDriving), look("tunnelDrivingC2", yard.tunnelDrivingC2);
    look("tunnelDrivingB2", yard.tunnelDrivingB2);
    look("emergencyStop", yard.emergencyStop), look("emergencyStopC2", yard.emergencyStopC2);
    look("emergencyStopB2", yard.emergencyStopB2);
    look("sharpBendB2", yard.sharpBendB2), look("singleSideBridgeB2", yard.singleSideBridgeB2);
    look("highwayB2", yard.highwayB2), look("rainFogB2", yard.rainFogB2), look("poleTestB2", yard.poleTestB2);
    look("narrowGateB2", yard.narrowGateB2);
    if (area == &yard.daochePrinciple && file.contains("daochePrinciple")) found = file["daochePrinciple"];
    return found;
}

template <class T>
const T* asShared(const std::any& data) {
    if (auto* shared = std::any_cast<std::shared_ptr<const T>>(&data)) return shared->get();
    if (auto* shared = std::any_cast<std::shared_ptr<T>>(&data)) return shared->get();
    return nullptr;
}

/// The area record in its data file's words; empty when the lesson has none or its file says nothing of it.
nlohmann::json areaRecord(const Launcher& launcher, const Lesson& lesson) {
    const EnvData* area = learner::currentArea(lesson);
    if (!area) return {};
    auto* yard = asShared<K2EnvData>(lesson.rawEnvData);
    if (!yard) return {};
    auto& store = assets::AssetStore::main();
    std::string key = launcher.envDataRef.isSet() ? launcher.envDataRef.key : "k2envdata";
    if (!store.hasKey(key)) return {};
    try {
        return yardRecord(*yard, area, store.readJson(store.pathOf(key)));
    } catch (const std::exception&) {
        return {};
    }
}

/// The exam sites of a city for the chapter's subject, or none.
std::shared_ptr<const data::CityRealEnvData> sitesOf(const data::CityRealEnvInfo& city, Chapter chapter) {
    const AssetRef& list = chapter == Chapter::K3 ? city.k3EnvData : city.k2EnvData;
    auto& store = assets::AssetStore::main();
    if (!list.isSet() || !store.hasKey(list.key)) return nullptr;
    return store.load<data::CityRealEnvData>(list.key);
}

/// The scene of the exam site chosen for the chapter; none for the built-in site or a chapter without sites.
std::optional<AssetRef> siteScene(Chapter chapter) {
    if (chapter != Chapter::K2 && chapter != Chapter::K3) return std::nullopt;
    auto& settings = LocalData::Instance();
    const auto site = chapter == Chapter::K3 ? settings.K3SelectedRealEnv() : settings.K2SelectedRealEnv();
    if (site.IsDefault()) return std::nullopt;
    const auto* cities = PData::allRealEnvCities();
    const auto* city = cities ? cities->GetCityInfo(site.cityCode) : nullptr;
    auto sites = city ? sitesOf(*city, chapter) : nullptr;
    const auto* item = sites ? sites->GetItemById(site.envId) : nullptr;
    if (!item) return std::nullopt;
    return item->scene;
}

template <class E>
std::optional<E> enumWord(const std::string& word) {
    int number = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error == std::errc() && end == word.data() + word.size()) {
        auto e = static_cast<E>(number);
        if (!enumName(e).empty()) return e;
        return std::nullopt;
    }
    return enumFromName<E>(word);
}
}  // namespace

Launcher* Driver::waitForLesson() {
    Launcher* launcher = nullptr;
    bool started = stepUntil(
        [&] {
            launcher = app_->world().activeScene().findComponent<Launcher>();
            if (!launcher) return false;
            // A learner may tap the opening flight away; the drive tool always does.
            if (auto* flight = launcher->openingAnimation.get(); flight && flight->isAnimating()) flight->Skip();
            return launcher->inited() && launcher->lesson();
        },
        kLaunchFrames);
    return started ? launcher : nullptr;
}

nlohmann::json Driver::autodrive(const std::vector<std::string>& words, int exit, int seconds) {
    for (const auto& word : words)
        if (word != "redlight" && !enumWord<LessonType>(word))
            return fail(
                "autodrive takes only the items of the whole yard test and \"redlight\", as in: autodrive 208 "
                "206; \"" +
                word + "\" is none");
    // A lesson scene that is still opening is waited for.
    if (app_->world().loading() || app_->world().activeScene().findComponent<Launcher>()) waitForLesson();
    auto* running = lesson();
    if (!running) return fail("no lesson is running");
    auto* car = Context::vehicle.get();
    if (!car) return fail("the lesson has no car");
    DriverScreen screen(*this);
    learner::ModelLearner learner(screen);
    for (const auto& word : words) {
        if (word == "redlight") {
            learner.runRedLights(true);
            continue;
        }
        learner.order.push_back(*enumWord<LessonType>(word));
    }
    if (exit > 0) learner.driveExit(exit);
    if (auto why = learner.begin(*running, *car)) return fail(*why);
    int frames = 0, stuck = 0, waited = 0;
    std::string gaveUp;
    const auto chosen = Context::selectedLesson.lesson;
    const int limit =
        chosen == LessonType::WuXiang || chosen == LessonType::K3Exam ? kWholeTestFrames : kAutodriveFrames;
    if (seconds > 0) {
        for (; frames < seconds * kFramesASecond; ++frames) {
            running = lesson();
            if (!running || running->isFinished) break;
            learner.update(static_cast<float>(kFrameSeconds));
            step(1);
        }
        // The fingers come off; a shot taken next shows the car where the learner left it.
        learner.letGo();
        if (!lesson()) return fail("the lesson went away while the model learner drove");
        return {{"ok", true}, {"seconds", frames * kFrameSeconds}, {"finished", lesson()->isFinished}};
    }
    for (; frames < limit; ++frames) {
        running = lesson();
        if (!running || running->isFinished) break;
        learner.update(static_cast<float>(kFrameSeconds));
        step(1);
        // Hands that cannot find a control, or a route driven to its end with no finish, will not come right.
        stuck = learner.hands().problem().empty() ? 0 : stuck + 1;
        waited = learner.arrived() ? waited + 1 : 0;
        if (stuck > kStuckFrames) gaveUp = learner.hands().problem();
        if (waited > kStuckFrames) gaveUp = "the route is driven but the lesson has not finished";
        if (!gaveUp.empty()) break;
    }
    std::string where = learner.where();
    // As a learner does at the end: stand still on the handbrake before letting go.
    if (running && running->isFinished)
        stepUntil(
            [&] {
                bool parked = learner.park(static_cast<float>(kFrameSeconds));
                return parked || !lesson();
            },
            kStuckFrames);
    learner.letGo();
    if (!running) return fail("the lesson went away while the model learner drove, " + where);
    if (!running->isFinished) {
        if (gaveUp.empty()) gaveUp = fmt::format("it ran out of time after {} s", frames / kFramesASecond);
        return fail(fmt::format("the model learner gave up: {}; {}", gaveUp, where));
    }
    nlohmann::json answer = {{"ok", true}, {"seconds", frames * kFrameSeconds}};
    answer["score"] = running->examData().currentPoint;
    answer["waitedAtLight"] = learner.waitedAtLight();
    return answer;
}

Lesson* Driver::lesson() {
    auto* launcher = app_->world().activeScene().findComponent<Launcher>();
    return launcher ? launcher->lesson() : nullptr;
}

nlohmann::json Driver::lessonState(Lesson& lesson) {
    nlohmann::json out;
    out["lesson"] = static_cast<int>(lesson.lesson);
    out["mode"] = std::string(enumName(lesson.mode));
    out["finished"] = lesson.isFinished;
    out["score"] = lesson.examData().currentPoint;
    auto deductions = nlohmann::json::array();
    for (const auto& r : lesson.examData().kouFenRecord().records())
        deductions.push_back({{"code", r.id}, {"points", r.point}, {"count", r.times}});
    out["deductions"] = std::move(deductions);
    if (auto* launcher = app_->world().activeScene().findComponent<Launcher>())
        out["area"] = areaRecord(*launcher, lesson);
    auto* car = Context::vehicle.get();
    auto* controller = car ? car->controller() : nullptr;
    if (car && controller) {
        Vec3 forward = car->object().forward();
        float speed = car->speed();
        if (controller->rigidbody() && glm::dot(controller->rigidbody()->body().velocity(), forward) < 0)
            speed = -speed;
        auto wheels = nlohmann::json::array();
        for (auto* w : car->wheels()) wheels.push_back(where(w));
        out["car"] = {{"position", xyz(car->object().position())},
                      {"front", where(car->front())},
                      {"back", where(car->back())},
                      {"wheels", std::move(wheels)},
                      {"yaw", std::atan2(forward.x, forward.z) * kDegreesPerRadian},
                      {"speed", speed},
                      {"steer", controller->steerAngle()},
                      {"gear", std::string(enumName(controller->gear()))}};
    }
    return out;
}

bool Driver::ensureCar(std::int32_t previousId) {
    // The lobby's own car loader, as its vehicle window calls it after a new choice.
    if (Context::vehicle && previousId == LocalData::Instance().LicenseSelectedVehicle().id) return true;
    // A learner changes the car in the lobby, never under a running lesson, whose parts hold on to the car: leave
    // the lesson first.
    if (lesson()) {
        if (!app_->openScene("empty") || !stepUntil([&] { return !app_->world().loading(); }, kCatalogueFrames))
            return false;
    }
    Task<> loading = lobby::Lobby::LoadVehicle(Context::vehicle ? std::max(previousId, 0) : -1);
    return stepUntil([&] { return loading.done(); }, kCatalogueFrames) && Context::vehicle;
}

nlohmann::json Driver::startLesson(const std::vector<std::string>& w) {
    if (w.size() != 4) return fail("lesson wants a lesson type, a mode and a licence, as in: lesson 206 Exam C1");
    auto type = enumWord<LessonType>(w[1]);
    auto mode = enumFromName<LessonMode>(w[2]);
    auto licence = enumFromName<LicenseType>(w[3]);
    if (!type) return fail("there is no lesson \"" + w[1] + "\"");
    if (!mode || *mode == LessonMode::Invalid)
        return fail("the mode is Education, Exercise or Exam, not \"" + w[2] + "\"");
    if (!licence) return fail("the licence is C1, C2 or B2, not \"" + w[3] + "\"");
    // A load under way (one the lobby began, say) builds, when it ends, the lesson that the choices then name: it
    // ends before they are made anew, so that it builds its own and this one follows.
    auto loadUnderWay = [&] {
        return app_->world().loading() || (Loading::instance() && Loading::instance()->isLoading());
    };
    if (!stepUntil([&] { return !loadUnderWay(); }, kLaunchFrames)) return fail("another scene is still loading");
    if (!PData::lessonData()) {
        auto& store = assets::AssetStore::main();
        Task<> loading = PData::Init(store);
        if (!stepUntil([&] { return loading.done(); }, kCatalogueFrames) || !PData::lessonData())
            return fail("the catalogues did not load");
    }
    auto choice = findLesson(*PData::lessonData(), *type, *licence);
    if (!choice.data) return fail("no lesson " + w[1] + " is offered for " + w[3]);
    if (!choice.data->scene.isSet() || !app_->world().hasScene(choice.data->scene.key))
        return fail("lesson " + w[1] + " has no scene to open");
    // At a chosen exam site the lesson plays on the site's own ground, as the lobby's launch finds it; the list
    // offers neither the tunnel nor the narrow road there.
    auto scene = siteScene(choice.chapter);
    if (scene && (*type == LessonType::TunnelDriving || *type == LessonType::NarrowRoad))
        return fail("lesson " + w[1] + " is not offered at an exam site");
    if (!scene) scene = choice.data->scene;
    if (!app_->world().hasScene(scene->key)) return fail("the chosen site's scene " + scene->key + " is not built");

    // The licence, as the vehicle window stores it: the class's first vehicle, automatic exactly for C2.
    const auto* vehicles = PData::vehicleData();
    if (!vehicles) return fail("the vehicle catalogue did not load");
    const auto& ids = *licence == LicenseType::C1   ? vehicles->c1Ids
                      : *licence == LicenseType::C2 ? vehicles->c2Ids
                                                    : vehicles->b2Ids;
    if (ids.empty() || ids.front() < 0 || static_cast<std::size_t>(ids.front()) >= vehicles->vehicles.size())
        return fail("no vehicle is offered for " + w[3]);
    const auto& vehicle = vehicles->vehicles[static_cast<std::size_t>(ids.front())];
    GearType gear = *licence == LicenseType::C2 ? GearType::Auto : GearType::Manual;
    auto& settings = LocalData::Instance();
    std::int32_t previous = settings.LicenseSelectedVehicle().id;
    settings.SetLicenseSelectedVehicle({vehicle.id, *licence, gear});
    if (!ensureCar(previous)) return fail("the car of " + w[3] + " could not be made");

    // The lesson list and the mode picker.
    Context::selectedEntry = choice.entry;
    Context::selectedChapter = choice.chapter;
    std::int32_t proficiency = 0;
    if (auto* s = services::Services::main())
        proficiency = s->userData.GetProficiency(*licence, static_cast<std::uint16_t>(*type));
    Context::selectedLesson.Set(*type, choice.data->title, 0, choice.data->scene, proficiency);
    Context::selectedLessonData = choice.data;
    Context::selectedMode = *mode;
    bool opened = false;
    Connection watch = app_->world().sceneChanged.connect([&](scene::Scene&) { opened = true; });
    // The loader may call back after this returns, so the flag is shared with it.
    auto failed = std::make_shared<bool>(false);
    Loading::StartLoad(*scene, {}, {}, [failed] { *failed = true; });

    bool changed = stepUntil([&] { return *failed || opened; }, kLaunchFrames);
    if (*failed) return fail("the lesson scene failed to load");
    if (!changed) return fail("the lesson scene did not open (now in " + app_->world().activeScene().name() + ")");
    // The light-usage drill is a scene of its own with no launcher: it has started once the loading screen went.
    if (app_->world().activeScene().findComponent<lightsim::LightSimulation>()) {
        if (!stepUntil([] { return !Loading::instance() || !Loading::instance()->isLoading(); }, kLaunchFrames))
            return fail("the light-usage drill did not start");
        return {{"ok", true}};
    }
    if (!waitForLesson()) return fail("the lesson did not start");
    return {{"ok", true}};
}

nlohmann::json Driver::chooseSite(const std::vector<std::string>& w) {
    auto fail = [](std::string error) { return nlohmann::json{{"ok", false}, {"error", std::move(error)}}; };
    constexpr const char* kUsage = "site wants a site id, 0 for the built-in site";
    if (w.size() != 2) return fail(kUsage);
    std::uint32_t id = 0;
    auto [end, error] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), id);
    if (error != std::errc() || end != w[1].data() + w[1].size()) return fail(kUsage);
    auto& settings = LocalData::Instance();
    if (id == 0) {
        settings.SetK2SelectedRealEnv(SelectedRealEnv::Default());
        return {{"ok", true}};
    }
    if (!PData::allRealEnvCities()) {
        Task<> loading = PData::Init(assets::AssetStore::main());
        if (!stepUntil([&] { return loading.done(); }, kCatalogueFrames) || !PData::allRealEnvCities())
            return fail("the exam-site catalogue did not load");
    }
    for (const auto& city : PData::allRealEnvCities()->infos) {
        auto sites = sitesOf(city, Chapter::K2);
        const auto* item = sites ? sites->GetItemById(id) : nullptr;
        if (!item) continue;
        // The lobby offers only the learner's own city's sites.
        settings.SetSelectedCity({city.cityName, city.cityCode});
        settings.SetK2SelectedRealEnv({city.cityCode, city.cityName, item->id, item->name});
        return {{"ok", true}, {"name", item->name}, {"scene", item->scene.key}};
    }
    return fail("no Subject 2 site has the id " + w[1]);
}

}  // namespace vesk::drive
