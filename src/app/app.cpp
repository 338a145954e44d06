/*
 * Builds the whole program in one constructor: the asset store, the display, the sound output, the
 * settings, the services, and then the scenes and lesson makers under the names and lesson types
 * they are opened by. Registering a scene only stores a function, and its content is built when
 * openScene loads that name. The catalogue's lesson scenes read the chosen lesson from Context at
 * that moment and look for its maker in LessonTable. Signal connections kept in frameHooks_ drive
 * drawing, interface, sound and saving from the runtime's frames. Several hooks and tables are
 * static, so they are shared across the process, and the order of steps in the constructor
 * matters.
 */
#include "app/app.h"

#include <fmt/format.h>

#include "content/dev/car_controller_scene.h"
#include "content/dev/cars_scene.h"
#include "content/dev/cloud_test_scene.h"
#include "content/dev/component_tests_scene.h"
#include "content/dev/cue_view_scene.h"
#include "content/dev/engine_scene.h"
#include "content/dev/kit_scene.h"
#include "content/dev/lesson_popups/lesson_popups_scene.h"
#include "content/dev/lesson_screen_scene.h"
#include "content/dev/result_scene.h"
#include "content/dev/site_download_scene.h"
#include "content/dev/site_select_scene.h"
#include "content/dev/vehicle_scene.h"
#include "content/effects/particle_preload.h"
#include "content/grounds/lorry_yard_scene.h"
#include "content/grounds/town/town_scene.h"
#include "content/grounds/yard_scene.h"
#include "content/lessons/practice/basic_practice_scene.h"
#include "content/lessons/practice/roundabout_scene.h"
#include "content/lessons/road_lesson_scene.h"
#include "content/lessons/yard_lesson_scene.h"
#include "content/lightsim/night_scene.h"
#include "content/lightsim/theory_scene.h"
#include "content/lobby/lobby_scene.h"
#include "content/lobby/showroom.h"
#include "engine/audio/mixer.h"
#include "engine/core/clock.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/host/preferences.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/ui/layout_asset.h"
#include "engine/ui/text/font_library.h"
#include "engine/ui/widgets/samples.h"
#include "engine/ui/widgets/widgets.h"
#include "foundation/audio/start_end_audio.h"
#include "foundation/data/context.h"
#include "foundation/data/data_asset_loaders.h"
#include "foundation/data/pdata.h"
#include "foundation/loading/loading.h"
#include "foundation/settings/local_data.h"
#include "foundation/settings/screen_utils.h"
#include "foundation/ui/kit.h"
#include "foundation/ui/plain_elements.h"
#include "foundation/ui/popups.h"
#include "lessons/framework/effects/opening_animation_ui.h"
#include "lessons/framework/launcher/lesson_table.h"
#include "lessons/framework/lesson/lesson_ui_manager.h"
#include "lessons/framework/popups/mode_select_view.h"
#include "lessons/framework/popups/paused_view.h"
#include "lessons/framework/popups/rear_mirror_modify_view.h"
#include "lessons/framework/popups/route_select_view.h"
#include "lessons/framework/popups/tips/tips_data.h"
#include "lessons/framework/popups/tips/tips_view.h"
#include "lessons/framework/results/lesson_finish_window.h"
#include "lessons/framework/scene_viewing/scene_viewing_ui.h"
#include "lessons/framework/scene_viewing/scene_viewing_window.h"
#include "lessons/framework/screen/lesson_screen_elements.h"
#include "lessons/practice/basic/parking_lessons.h"
#include "lessons/practice/roundabout/round_about.h"
#include "lessons/road/busstation/bus_station.h"
#include "lessons/road/changelanes/change_lanes.h"
#include "lessons/road/crosswalk/cross_walk.h"
#include "lessons/road/exam_all/k3_exam_all.h"
#include "lessons/road/gearupdown/gear_up_down.h"
#include "lessons/road/intersection_straight/intersection_straight.h"
#include "lessons/road/meeting/meeting_car.h"
#include "lessons/road/network/edu_path.h"
#include "lessons/road/nightlighting/simulate_night_lighting.h"
#include "lessons/road/overtake/overtake.h"
#include "lessons/road/prepare/prepare_drive.h"
#include "lessons/road/pullover/pull_over.h"
#include "lessons/road/school_area/school_area.h"
#include "lessons/road/startgo/start_to_go.h"
#include "lessons/road/straight/straight_driving.h"
#include "lessons/road/street_turn_left/street_turn_left.h"
#include "lessons/road/street_turn_right/street_turn_right.h"
#include "lessons/road/turn_around/turn_around.h"
#include "lessons/yard/base/narration_track.h"
#include "lessons/yard/chefang/che_fang.h"
#include "lessons/yard/daoche/dao_che.h"
#include "lessons/yard/emergencystop/emergency_stop.h"
#include "lessons/yard/etc/simulate_etc.h"
#include "lessons/yard/highway/highway.h"
#include "lessons/yard/narrowgate/narrow_gate.h"
#include "lessons/yard/narrowroad/narrow_road_turn_around.h"
#include "lessons/yard/podao/po_dao.h"
#include "lessons/yard/poletest/pole_test.h"
#include "lessons/yard/principle/dao_che_principle.h"
#include "lessons/yard/quxian/qu_xian.h"
#include "lessons/yard/rainfog/rain_fog.h"
#include "lessons/yard/sharpbend/sharp_bend.h"
#include "lessons/yard/singlesidebridge/single_side_bridge.h"
#include "lessons/yard/tunnel/tunnel_driving.h"
#include "lessons/yard/wuxiang/wu_xiang.h"
#include "lessons/yard/zhijiao/zhi_jiao.h"
#include "lightsim/light_simulation_ui.h"
#include "lightsim/question_data.h"
#include "lightsim/theory/k1k4_view.h"
#include "lobby/lobby.h"
#include "lobby/ui/lobby_elements.h"
#include "lobby/user_icon_utils.h"
#include "services/backends/service_backends.h"
#include "vehicle/controls/controls.h"
#include "vehicle/mirrors/guide_line.h"
#include "vehicle/timeline/demonstration_track_types.h"

namespace vesk::app {

namespace {
// A coroutine copies its by-value parameters but keeps references as references, so the scene and
// the store have to outlive the task. The kind is taken by value and needs no such care.
Task<> openYardLesson(scene::Scene& scene, assets::AssetStore& store, content::YardKind kind = content::YardKind::Car) {
    // Opened straight from the drive tool, the lesson finds no catalogue the lobby would have loaded.
    if (!PData::lessonData()) co_await PData::Init(store);
    // Runs only once the catalogue is there. If the lobby has already loaded it, the co_await is
    // skipped and the build follows straight on.
    content::buildYardLessonScene(scene, store, kind);
}

// The same steps as openYardLesson, for a sample exam site. The site is held by reference across
// the co_await, which works because the caller passes an element of content::kSampleYardSites and
// not a temporary.
Task<> openSiteLesson(scene::Scene& scene, assets::AssetStore& store, const content::YardSite& site) {
    if (!PData::lessonData()) co_await PData::Init(store);
    content::buildYardLessonScene(scene, store, site);
}
}  // namespace

namespace {
/// The light-usage drill's loaders, screen elements and scene; the theory screens' developer scene.
void registerLightSimulationScenes(scene::World& world, assets::AssetStore& assets) {
    // The loaders and elements are registered before the two scenes, so that they are in place
    // whenever either scene is opened.
    lightsim::registerLightSimulationLoaders(assets);
    lightsim::registerLightSimulationElements();
    lightsim::k1k4::registerTheoryElements();
    // The night-lighting lesson's own scene, under the name its catalogue entry gives.
    world.registerScene("scenes/lightsimulation", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildNightScene(s);
        // The co_return is what makes this lambda a coroutine and gives it a Task to return,
        // although nothing in it waits. The other scene functions that end this way do so for the
        // same reason.
        co_return;
    });
    // The theory question bank, a portrait prototype that no menu opens.
    world.registerScene("theory", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildTheoryScene(s);
        co_return;
    });
}
}  // namespace

// The order of the steps is part of the contract. The asset store comes first, then the display,
// then the settings and services, and only then the registrations that use them. For example,
// registerLobby calls services_ and loadLessonUIData reads both assets_ and the panel of display_.
App::App(LaunchOptions options, bool interactive) : options_(std::move(options)) {
    // A program made anew in the same process (the tests make several) starts as a new process would: no choices
    // carried over, and the lobby's first start runs again.
    Context::Reset();
    Clock::main().reset();
    lobby::Lobby::FirstTimeLoad = true;
    // Given a seed, a run draws the same random sequence each time. Without one the shared
    // generator is left as it stands.
    if (options_.seed) Random::main().seed(*options_.seed);
    assets_ = std::make_unique<assets::AssetStore>(assets::findAssetRoot());
    // The shared pointer is a plain one: assets_ keeps the ownership.
    assets::AssetStore::setMain(assets_.get());
    registerDataLoaders(*assets_);
    ui::registerSpriteLoader(*assets_);
    auto fonts = text::findFonts();
    // Without fonts the program cannot start. A constructor that throws gets no destructor call,
    // so ~App does not run here, and nothing that it undoes (services, settings, error sink) has
    // been set up yet. The check also has to come before the next line, which dereferences
    // fonts.fonts.
    if (!fonts.fonts) throw std::runtime_error(fonts.error);
    display_ = std::make_unique<Display>(options_.width, options_.height, !interactive, *fonts.fonts);
    // Layouts are parsed by the display's own loader, so this loader can only be registered once
    // display_ exists. It looks display_ up through this at each load.
    assets_->registerLoader<ui::LayoutAsset>([this](assets::AssetStore&, const std::string& path) {
        return std::make_shared<ui::LayoutAsset>(ui::LayoutAsset{display_->loader().layout(path)});
    });
    // Without a user at the window the mixer still opens, but with no output, so the code that
    // plays sounds needs no special case.
    audio::Mixer::main().open(interactive ? audio::Output::Speakers : audio::Output::None);
    // The connection is kept in frameHooks_ because the lambda uses this. The world is fetched
    // anew at each frame and not captured once.
    frameHooks_ += runtime_.drawn.connect([this] { display_->drawFrame(world()); });
    // The interface moves on by the frame's own delta from the shared clock, not by wall time, so
    // it keeps step with a virtual clock. The mixer is updated after it, in the same hook.
    frameHooks_ += runtime_.uiUpdated.connect([this] {
        display_->updateUi(Clock::main().deltaTime());
        audio::Mixer::main().update();
    });
    // Added before openSettings and loadLessonUIData, which log their failures and go on where
    // they could have thrown. Their error lines are thus collected in errors_ and can be read with
    // takeErrors.
    errorSink_ = log::addErrorSink([this](std::string_view line) { errors_.emplace_back(line); });
    openSettings();
    // Has to come after the asset store is made, whose root gives the pages folder, and before
    // registerLobby, which hands the services their toast function.
    openServices();
    // Gathers the text of each line as it starts, for takeSpoken. The list grows until somebody
    // takes it.
    frameHooks_ += StartEndAudio::LineStarted().connect([this](const std::string& line) { spoken_.push_back(line); });
    loadLessonUIData();
    registerScenes();
    registerYardLessons();
    registerLobby();
    registerBasicPractice();
    registerLessonScreen();
    registerLightSimulationScenes(world(), *assets_);
    registerRoad();
    installGuideLines();
}

// Undoes by hand what the members' own destruction would do too late or not at all: the static
// settings store and the log's sink list live on after the app.
App::~App() {
    // The services were built over *host_ and so go first, while the host and the display are
    // still there.
    services_.reset();
    // The mirror pictures go while the drawing context they live in still does.
    Context::ReleaseMirrors();
    LocalData::Instance().Close();
    // The sink's lambda captures this. Left in the log, it would write to errors_ of a destroyed
    // app at the next error.
    log::removeErrorSink(errorSink_);
}

// Attaches the process-wide settings store to this app's data folder, or to nothing. No failure
// here stops the start: the worst outcome is settings that are forgotten at the end.
void App::openSettings() {
    ScreenUtils::SetScreen(static_cast<float>(options_.width), 0);
    if (options_.dataDir.empty()) {
        // Nothing of an earlier program in the process, nor a store it left attached, carries over.
        LocalData::Instance().Attach(nullptr);
        log::warn("no data folder: the settings last only as long as the process");
        // Returns before the frame hook at the end is connected, since without a folder there is
        // no file to write to.
        return;
    }
    // A file that cannot be opened is reported and the start goes on. Control then falls through
    // to the frame hook below, so Tick is called in this case as well and has to cope with a store
    // that did not open.
    try {
        LocalData::Instance().Open(std::filesystem::path(options_.dataDir) / host::Preferences::kFileName);
    } catch (const std::exception& e) {
        log::error("{}", e.what());  // the settings then last only as long as the process
    }
    // Writes reach the disk within a second of being made.
    frameHooks_ += runtime_.frameEnded.connect([] { LocalData::Instance().Tick(Clock::main().time()); });
}

// Makes the host, then the services over it, then the lesson-start hook. The host comes first
// because Services is given a reference to it.
void App::openServices() {
    std::filesystem::path folder(options_.dataDir);  // empty: the records last only as long as the process
    host_ = std::make_unique<host::DesktopHost>(folder, options_.channel);
    services::ServiceSettings settings;
    settings.webHost = options_.webHost;
    settings.apiHost = options_.apiHost;
    settings.logHost = options_.logHost;
    settings.tableEndpoint = options_.tableEndpoint;
    settings.identityPool = options_.identityPool;
    settings.identityEndpoint = options_.identityEndpoint;
    // The pages come from the read-only side, under the asset root, while the records go to the
    // data folder on the next line.
    settings.pagesFolder = assets_->root() / "web";
    settings.dataFolder = folder;
    services_ = std::make_unique<services::Services>(services::makeServiceBackends(settings), *host_);
    // Again a plain pointer to an object that services_ owns. The hook below goes through it.
    services::Services::setMain(services_.get());
    // The lesson framework reports each lesson start through this hook; the usage log is the services'.
    LessonStartLog::LogStartLesson = [](LessonType lesson, LessonMode mode, const std::string& env) {
        // The hook is static and captures nothing, so it looks the services up at each call. With
        // no main services set, the start of a lesson simply goes unlogged.
        if (auto* s = services::Services::main()) s->netLogger.LogStartLesson(lesson, mode, env);
    };
}

// Registers the shared interface elements and the developer scenes, which are opened by name. The
// popups and results register their own scenes along with their elements.
void App::registerScenes() {
    ui::registerWidgets();
    ui::registerWidgetSamples();
    ui::registerKit();
    registerControls();
    registerLessonPopups();
    registerLessonResults();
    // A scene with nothing in it. The body still needs its co_return, or the lambda would be a
    // plain function that returns no Task.
    world().registerScene("empty", [](scene::Scene&, scene::LoadProgress&) -> Task<> { co_return; });
    world().registerScene("engine", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildEngineScene(s);
        co_return;
    });
    // One scene for each name and view pair. The view is captured by value, because the loop's
    // variables are gone by the time a scene is opened: "cars-seat", for example, keeps its own
    // copy of CarsView::SaloonSeat.
    for (auto [name, view] :
         {std::pair{"cars", content::CarsView::Overview}, std::pair{"cars-out", content::CarsView::SaloonOut},
          std::pair{"cars-seat", content::CarsView::SaloonSeat},
          std::pair{"cars-seat-left", content::CarsView::SaloonLeft},
          std::pair{"cars-lorry", content::CarsView::LorryOut},
          std::pair{"cars-lorry-seat", content::CarsView::LorrySeat},
          std::pair{"cars-finish", content::CarsView::SaloonFinish},
          std::pair{"cars-mirror-left", content::CarsView::LeftMirror},
          std::pair{"cars-mirror-right", content::CarsView::RightMirror}}) {
        world().registerScene(name, [view](scene::Scene& s, scene::LoadProgress&) -> Task<> {
            content::buildCarsScene(s, view);
            co_return;
        });
    }
    world().registerScene("widgets", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildEngineGround(s);
        s.addRoot("Widgets").addComponent<UiDocumentView>("ui/dev/widgets.xml", "widgets");
        co_return;
    });
    world().registerScene("kit", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildKitScene(s);
        co_return;
    });
    world().registerScene("site-download", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildSiteDownloadScene(s);
        co_return;
    });
    world().registerScene("site-select-k3", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildSiteSelectScene(s);
        co_return;
    });
    world().registerScene("test-lesson-list", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildTestLessonListScene(s);
        co_return;
    });
    world().registerScene("test-list-view", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildTestListViewScene(s);
        co_return;
    });
    world().registerScene("test-progress", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildTestProgressScene(s);
        co_return;
    });
    world().registerScene("test-animated-container", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildTestAnimatedContainerScene(s);
        co_return;
    });
    world().registerScene("test-font-blur", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildTestFontBlurScene(s);
        co_return;
    });
    world().registerScene("test-glass-ui", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildTestGlassUIScene(s);
        co_return;
    });
    world().registerScene("test-car-controller", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildTestCarControllerScene(s);
        co_return;
    });
    // The phone number, pool and endpoints are read from options_ when the scene is opened, so
    // they are whatever the launch options gave, empty ones included.
    world().registerScene("test-aws", [this](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildCloudTestScene(s, {.phoneNum = options_.testPhone,
                                         .identityPool = options_.identityPool,
                                         .functionEndpoint = options_.functionEndpoint,
                                         .identityEndpoint = options_.identityEndpoint});
        co_return;
    });
    // The car yard from above, from the driver's seat at the reverse-parking start, and beside the slope.
    const std::pair<const char*, content::YardView> yardViews[] = {
        {"yard", content::YardView::Above},
        {"yard-seat", content::YardView::DaoCheSeat},
        {"yard-slope", content::YardView::SlopeSide},
    };
    for (auto [name, view] : yardViews)
        world().registerScene(name, [this, view](scene::Scene& s, scene::LoadProgress&) -> Task<> {
            content::openCarYard(s, *assets_, view);
            co_return;
        });
    // Each sample exam site the same ways, as in "site-9201" and "site-9201-seat".
    for (const auto& site : content::kSampleYardSites)
        for (auto [suffix, view] : {std::pair{"", content::YardView::Above},
                                    {"-seat", content::YardView::DaoCheSeat},
                                    {"-slope", content::YardView::SlopeSide}})
            world().registerScene(site.view + std::string(suffix),
                                  [this, view, &site](scene::Scene& s, scene::LoadProgress&) -> Task<> {
                                      // Capturing site by reference binds to the element of
                                      // content::kSampleYardSites itself, not to the loop's
                                      // variable, so it stays valid after the loop. The view is an
                                      // ordinary loop copy and is captured by value.
                                      content::openCarYard(s, *assets_, view, site.areas, site.surroundings);
                                      co_return;
                                  });
    // The lorry's yard from high up, and from above each item, as in "yard-b2-PoleTest".
    world().registerScene("yard-b2", [this](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        // No item means the view of the whole yard. The scenes registered in the loop below pass
        // one item each.
        content::openLorryYard(s, *assets_, std::nullopt);
        co_return;
    });
    // The scene's name is made from the enumerator's name, so renaming a LessonType value renames
    // its scene too. An item left out of this list has no view of its own.
    for (LessonType item :
         {LessonType::CheFang, LessonType::PoDao, LessonType::QuXian, LessonType::ZhiJiao, LessonType::NarrowRoad,
          LessonType::TunnelDriving, LessonType::EmergencyStop, LessonType::SharpBend, LessonType::SingleSideBridge,
          LessonType::Highway, LessonType::RainFog, LessonType::PoleTest, LessonType::NarrowGate})
        world().registerScene(fmt::format("yard-b2-{}", enumName(item)),
                              [this, item](scene::Scene& s, scene::LoadProgress&) -> Task<> {
                                  content::openLorryYard(s, *assets_, item);
                                  co_return;
                              });
    // The driver's seat at each spoken line of the yard items' demonstrations, as in "cue-tunnel-2".
    const std::pair<const char*, content::CueItem> cueItems[] = {
        {"tunnel", content::CueItem::Tunnel},
        {"slope", content::CueItem::Slope},
        {"left-turn", content::CueItem::LeftTurn},
        {"right-turn", content::CueItem::RightTurn},
        {"side-parking", content::CueItem::SideParking},
        {"narrow-road", content::CueItem::NarrowRoad},
        {"left-curve", content::CueItem::LeftCurve},
        {"right-curve", content::CueItem::RightCurve},
    };
    // Each of the eight items gets the same twelve scenes, numbered from 0, which makes 96 names
    // from "cue-tunnel-0" to "cue-right-curve-11".
    constexpr int kCueViews = 12;
    for (auto [name, item] : cueItems)
        for (int cue = 0; cue < kCueViews; ++cue)
            world().registerScene(fmt::format("cue-{}-{}", name, cue),
                                  [this, item, cue](scene::Scene& s, scene::LoadProgress&) -> Task<> {
                                      // The cue counts from 0, so "cue-tunnel-2" passes 2 and
                                      // means the third.
                                      content::openCueView(s, *assets_, item, cue);
                                      co_return;
                                  });
    world().registerScene("vehicle", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildVehicleScene(s);
        co_return;
    });
    // The lobby's showroom with a saloon and a lorry, from the overview camera and from the car camera.
    for (bool closeUp : {false, true})
        world().registerScene(closeUp ? "showroom-car" : "showroom",
                              [closeUp](scene::Scene& s, scene::LoadProgress&) -> Task<> {
                                  content::buildShowroomScene(s, closeUp);
                                  co_return;
                              });
}

// Fills LessonTable with the makers and registers the scenes that host them. Many lessons share
// one scene: the scene's name picks the ground, and Context::selectedLesson picks the lesson. A
// new yard lesson therefore needs an Add here, or its scene refuses to load.
void App::registerYardLessons() {
    // registerBasicPractice makes these two calls again in the same constructor, so both have to
    // bear being repeated.
    timeline::registerDemonstrationTracks();
    timeline::registerNarrationTrack();
    LessonTable::Add<DaoChe>(LessonType::DaoChe);
    LessonTable::Add<CheFang>(LessonType::CheFang);
    LessonTable::Add<PoDao>(LessonType::PoDao);
    LessonTable::Add<QuXian>(LessonType::QuXian);
    LessonTable::Add<ZhiJiao>(LessonType::ZhiJiao);
    LessonTable::Add<NarrowRoadTurnAround>(LessonType::NarrowRoad);
    LessonTable::Add<TunnelDriving>(LessonType::TunnelDriving);
    LessonTable::Add<WuXiang>(LessonType::WuXiang);
    LessonTable::Add<SimulateETC>(LessonType::SimulateETC);
    LessonTable::Add<DaoChePrinciple>(LessonType::DaoChePrinciple);
    world().registerScene(content::kYardLessonScene, [this](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        // A yard lesson that is not built yet fails the load at once, so that the lobby stays and says it is to come.
        auto chosen = Context::selectedLesson.lesson;
        // The table is searched when the scene is opened, not when it is registered, so makers
        // added further down count as well. It also holds the lorry, practice and road lessons:
        // the test says that a maker exists, not that the lesson belongs to this yard.
        if (!LessonTable::makers.contains(chosen))
            throw std::runtime_error(fmt::format("the yard has no lesson {} yet", enumName(chosen)));
        // This lambda has no co_await or co_return and is thus a plain function. The throw above
        // leaves it during the call itself, before any task exists, and otherwise it hands on the
        // task of openYardLesson, here with the default car yard.
        return openYardLesson(s, *assets_);
    });
    // The Subject 2 exam sites: the same lessons on each site's own ground.
    for (const auto& site : content::kSampleYardSites)
        world().registerScene(site.scene, [this, &site](scene::Scene& s, scene::LoadProgress&) -> Task<> {
            auto chosen = Context::selectedLesson.lesson;
            if (!LessonTable::makers.contains(chosen))
                throw std::runtime_error(fmt::format("the site has no lesson {} yet", enumName(chosen)));
            // The site goes on by reference into the coroutine and has to last until the build is
            // over, which an element of the sample table does.
            return openSiteLesson(s, *assets_, site);
        });
    // The lorry's items, on the lorry's yard.
    LessonTable::Add<EmergencyStop>(LessonType::EmergencyStop);
    LessonTable::Add<Highway>(LessonType::Highway);
    LessonTable::Add<NarrowGate>(LessonType::NarrowGate);
    LessonTable::Add<PoleTest>(LessonType::PoleTest);
    LessonTable::Add<RainFog>(LessonType::RainFog);
    LessonTable::Add<SharpBend>(LessonType::SharpBend);
    LessonTable::Add<SingleSideBridge>(LessonType::SingleSideBridge);
    world().registerScene(content::kLorryYardLessonScene, [this](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        auto chosen = Context::selectedLesson.lesson;
        if (!LessonTable::makers.contains(chosen))
            throw std::runtime_error(fmt::format("the lorry's yard has no lesson {} yet", enumName(chosen)));
        // The same route as the car yard's scene, with the other kind. An unknown lesson has been
        // turned away before this point.
        return openYardLesson(s, *assets_, content::YardKind::Lorry);
    });
}

// Joins the lobby to the rest of the program through static hooks, so that the lobby's code needs
// no App. It uses services_ and so has to run after openServices.
void App::registerLobby() {
    ui::registerLobbyElements();
    content::registerVehicleTemplates();
    lobby::UserIconUtils::dataFolder = options_.dataDir;
    // The lessons and the lobby read the learner's vehicle through the shared context.
    Context::licenseSelectedVehicle = [] { return LocalData::Instance().LicenseSelectedVehicle(); };
    // The vehicle is asked for at each call and never stored in the context, so a new choice in
    // the settings is seen at once.
    Context::advancedSelectedVehicle = [] { return LocalData::Instance().AdvancedSelectedVehicle(); };
    // The hook is static but tied to this app's runtime. An App built later in the same process
    // points it at its own.
    lobby::Lobby::quitApplication = [this] { runtime_.requestQuit(); };
    services_->setToast([](const std::string& text) { ui::PopupMessage::Show(text); });
    world().registerScene(std::string(Loading::kLobbyScene), [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildLobbyScene(s);
        co_return;
    });
}

// Sets up the basic parking lessons and the roundabout. Unlike the yard and road scenes, these two
// do not test LessonTable before they build.
void App::registerBasicPractice() {
    timeline::registerDemonstrationTracks();
    timeline::registerNarrationTrack();
    addBasicParkingLessons();
    // The co_await already makes this a coroutine, so it may run off its end without a co_return.
    world().registerScene(content::kBasicPracticeScene, [this](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        // Opened straight from the drive tool, the lesson finds no catalogue the lobby would have loaded.
        if (!PData::lessonData()) co_await PData::Init(*assets_);
        content::buildBasicPracticeScene(s, *assets_);
    });
    addRoundAboutLesson();
    world().registerScene(content::kRoundaboutScene, [this](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        if (!PData::lessonData()) co_await PData::Init(*assets_);
        content::buildRoundaboutScene(s, *assets_);
    });
}

void App::registerLessonScreen() {
    // The vesk:: is needed: inside this member the bare name finds App::registerLessonScreen,
    // which hides the free function and takes no argument.
    vesk::registerLessonScreen(ui::ElementFactory::main());
    // The same screen twice, once for each mode: "lesson-screen" opens it for an exercise and
    // "lesson-screen-teach" for a teaching lesson.
    for (auto [name, mode] :
         {std::pair{"lesson-screen", LessonMode::Exercise}, std::pair{"lesson-screen-teach", LessonMode::Education}})
        world().registerScene(name, [this, mode](scene::Scene& s, scene::LoadProgress&) -> Task<> {
            content::buildLessonScreenScene(s, *assets_, mode);
            co_return;
        });
}

// Reads the list of window layouts that the lesson framework shares. The table is filled in a
// local and published by the last step, so a file that fails halfway never leaves a half-filled
// table behind.
void App::loadLessonUIData() {
    constexpr std::string_view kPath = "data/lessonuidata.json";
    try {
        auto json = assets_->readJson(kPath);
        auto table = std::make_shared<data::LessonUIData>();
        // The panel settings have no file of their own: the reference names the same JSON file
        // that is being read.
        table->panelSettings = AssetRef{std::string(kPath)};
        for (const auto& layout : json.at("visualTreeAssets"))
            table->visualTreeAssets.push_back({layout.get<std::string>()});
        // The lesson windows are drawn on the app's one panel; its scaling must be the one they were laid out for.
        const auto& panel = json.at("panelSettings");
        const auto& settings = display_->panel().settings();
        Vec2 reference{panel.at("referenceResolution").at(0).get<float>(),
                       panel.at("referenceResolution").at(1).get<float>()};
        // The comparison is exact, and a difference in either value only warns. The table is
        // installed all the same, and the windows may then be scaled differently from their
        // design.
        if (reference != settings.referenceSize || panel.at("match").get<float>() != settings.match)
            log::warn("{}: the lesson windows were laid out for another panel", kPath);
        // The last step that can matter to others: an exception anywhere above leaves the earlier
        // value of lessonUIData as it was.
        LessonUIManager::lessonUIData = std::move(table);
    } catch (const std::exception& e) {
        // A missing key or a value of the wrong type ends here too, since at and get throw. The
        // app starts nevertheless, and the message reaches errors_ through the sink.
        log::error("{}: {}", kPath, e.what());
    }
}

void App::registerLessonPopups() {
    auto& f = ui::ElementFactory::main();
    f.add<SceneViewingUI>("SceneViewingUI");
    f.add<JoyStick>("JoyStick");
    f.add<TipsView>("TipsView");
    f.add<PausedView>("PausedView");
    f.add<RouteSelectView>("RouteSelectView");
    f.add<ModeSelectView>("ModeSelectView");
    f.add<RearMirrorModifyView>("RearMirrorModifyView");
    f.add<SeatModifyView>("SeatModifyView");
    f.add<MirrorSeatAdjustView>("MirrorSeatAdjustView");
    registerTipsDataLoader(*assets_);
    // The static array is indexed by the enumerator's number, so WindowType and the array's size
    // have to agree. Being a plain assignment, it is simply overwritten when another App is built
    // in the process.
    LessonUIManager::windowMakers[static_cast<std::size_t>(WindowType::SceneViewing)] = [](LessonUIManager& m) {
        return Window::Create<SceneViewingWindow>(m);
    };
    LessonUIManager::windowMakers[static_cast<std::size_t>(WindowType::SeatMirrorAdjust)] = [](LessonUIManager& m) {
        return Window::Create<SeatMirrorAdjustWindow>(m);
    };
    // The overlays of the driving screen, over the yard from the driver's seat.
    world().registerScene("lesson-popups", [this](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        content::buildLessonPopupsScene(s, *assets_);
        co_return;
    });
}

void App::registerLessonResults() {
    auto& factory = ui::ElementFactory::main();
    factory.add<LessonFinishUI>("LessonFinishUI");
    factory.add<OpeningAnimationUI>("OpeningAnimationUI");
    // The return type is written out so that the finish window's pointer is converted to one to
    // the base Window inside the lambda.
    LessonUIManager::windowMakers[static_cast<std::size_t>(WindowType::LessonFinish)] =
        [](LessonUIManager& manager) -> std::unique_ptr<Window> { return Window::Create<LessonFinishWindow>(manager); };
    content::ParticlePreLoad::InstallFinishEffects();
    // A perfect exam over the finish orbit, a failed one with its photographed deductions, and the top view.
    const std::pair<const char*, content::ResultView> resultViews[] = {
        {"lesson-result", content::ResultView::Success},
        {"lesson-result-failed", content::ResultView::Failed},
        {"lesson-result-top", content::ResultView::TopView},
        {"lesson-opening", content::ResultView::Opening},
        {"lesson-result-demo", content::ResultView::Demonstration},
    };
    for (auto [name, view] : resultViews)
        world().registerScene(name, [this, view](scene::Scene& s, scene::LoadProgress&) -> Task<> {
            // The lesson's name and the car's come from the catalogues, as after the lobby.
            if (!PData::lessonData()) co_await PData::Init(*assets_);
            // The catalogue has to be loaded first, which is why this scene may wait while the
            // other developer scenes build at once.
            content::buildResultScene(s, *assets_, view);
        });
}

void App::registerRoad() {
    // The town from above, and from the seat at the starting-off place and before the main junction.
    const std::pair<const char*, content::TownView> townViews[] = {
        {"town", content::TownView::Above},
        {"town-seat", content::TownView::Seat},
        {"town-junction", content::TownView::Junction},
    };
    for (auto [name, view] : townViews)
        world().registerScene(name, [this, view](scene::Scene& s, scene::LoadProgress&) -> Task<> {
            content::openTown(s, *assets_, view);
            co_return;
        });
    // The views above show the bare town. The lessons that are driven in it share one scene,
    // registered here.
    registerRoadLessons();
}

// Enters the road lessons and their one scene. The class and the enumerator do not always carry
// the same name: SimulateNightLighting, for example, is filed under LightSimulate, and it is the
// enumerator that the scene looks up.
void App::registerRoadLessons() {
    LessonTable::Add<PrepareDrive>(LessonType::PrepareDrive);
    LessonTable::Add<SimulateNightLighting>(LessonType::LightSimulate);
    LessonTable::Add<StartToGo>(LessonType::StartToGo);
    LessonTable::Add<StraightDriving>(LessonType::StraightDriving);
    LessonTable::Add<MettingCar>(LessonType::MeetingCar);
    LessonTable::Add<BusStation>(LessonType::BusStation);
    LessonTable::Add<GearUpDown>(LessonType::GearUpDown);
    LessonTable::Add<PullOver>(LessonType::PullOver);
    LessonTable::Add<ChangeLanes>(LessonType::ChangeLanes);
    LessonTable::Add<Overtake>(LessonType::Overtake);
    LessonTable::Add<CrossWalk>(LessonType::CrossWalk);
    LessonTable::Add<SchoolArea>(LessonType::SchoolArea);
    LessonTable::Add<IntersectionStraight>(LessonType::IntersectionStraight);
    LessonTable::Add<StreetTurnLeft>(LessonType::StreetTurnLeft);
    LessonTable::Add<StreetTurnRight>(LessonType::StreetTurnRight);
    LessonTable::Add<TurnAround>(LessonType::TurnAround);
    LessonTable::Add<K3ExamAll>(LessonType::K3Exam);
    content::installRoadNarration();
    world().registerScene(content::kRoadLessonScene, [this](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        // A road lesson that is not built yet fails the load at once, so that the lobby stays and says it is to come.
        auto chosen = Context::selectedLesson.lesson;
        // Tested before the catalogue is loaded, so an unknown lesson costs no reading. Unlike in
        // the yard's scene, this lambda is a coroutine because of the co_await below, so the
        // exception goes into its task and does not leave the call directly.
        if (!LessonTable::makers.contains(chosen))
            throw std::runtime_error(fmt::format("the road has no lesson {} yet", enumName(chosen)));
        // Opened straight from the drive tool, the lesson finds no catalogue the lobby would have loaded.
        if (!PData::lessonData()) co_await PData::Init(*assets_);
        content::buildRoadLessonScene(s, *assets_);
    });
}

// Starts a load and returns without waiting for it. True means that the name is registered, not
// that the scene is up, and a lesson scene can still fail while loading.
bool App::openScene(const std::string& name) {
    // An unknown name changes nothing: the current scene stays, and loading_ keeps what it held.
    if (!world().hasScene(name)) return false;
    // The result is kept in the member so that it outlasts this call. A second openScene replaces
    // it.
    loading_ = world().loadScene(name);
    return true;
}

std::string App::firstScene() const {
    // The name from the options is passed on unchecked. Whether it exists only shows when
    // openScene is called with it.
    return options_.scene.empty() ? std::string(Loading::kLobbyScene) : options_.scene;
}

// Draws directly and does not wait for the runtime's next drawn signal, so the picture shows the
// world as it is at the call. The clock is not advanced and updateUi is not called.
render::Image App::shot() {
    display_->drawFrame(world());
    return display_->capture();
}

// Hands over the lines gathered since the last call and leaves an empty list, so each line is
// returned once. With nothing spoken the result is empty.
std::vector<std::string> App::takeSpoken() {
    return std::exchange(spoken_, {});
}
// Works like takeSpoken. The first call also returns errors logged during the constructor, from
// the moment the sink was added.
std::vector<std::string> App::takeErrors() {
    return std::exchange(errors_, {});
}

}  // namespace vesk::app
