// The lobby as a learner uses it, in the program itself: the licence and vehicle, the closed entries of B2, the
// city picker, the location request, the gain popup, quitting, and a start without a network.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "drive_fixture.h"
#include "engine/animation/tween.h"
#include "engine/animation/virtual_camera.h"
#include "engine/core/enum_names.h"
#include "engine/host/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/scene/camera_view.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/panel.h"
#include "foundation/data/context.h"
#include "foundation/data/pdata.h"
#include "foundation/loading/loading.h"
#include "foundation/settings/local_data.h"
#include "lobby/lobby.h"
#include "lobby/lobby_camera_controller.h"
#include "lobby/lobby_ui_manager.h"
#include "lobby/windows/lesson_select_window.h"
#include "lobby/windows/mode_select_window.h"
#include "services/services.h"
#include "vehicle/cameras/camera_brain_view.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {
namespace {

// Starts the program on a data folder, drives it through taps and keys, and compares what the `ui`
// command reports with the state held in LocalData, Context and Loading. A test calls start()
// first, since the helpers work on driver_. It then either goes through the licence chooser with
// chooseLicence() or skips it by writing a stored choice in start()'s callback. LocalData and
// Context are reached as process-wide state, so the tests read and set them directly while the
// program runs. Steps between commands give windows, pop-ups and scene loads the frames they need
// before the next check.
class LobbyWindows : public testing::DriveFixture<> {
protected:
    /// Starts the program on the data folder; `stored` writes its settings first, as an earlier run would have.
    drive::Driver& start(std::string webHost = {}, const std::function<void()>& stored = {}) {
        // The settings file is opened, written and closed before the program is made, so that the
        // program reads these values as it starts. Without a callback the folder stays as it is,
        // which lets a second start() in one test act as a restart.
        if (stored) {
            LocalData::Instance().Open(data_ / host::Preferences::kFileName);
            stored();
            LocalData::Instance().Close();
        }
        app::LaunchOptions options;
        options.webHost = std::move(webHost);
        return DriveFixture::start(options);
    }
    /// The first visible element with this text, or null json.
    nlohmann::json element(const std::string& text) {
        // The element list is asked for anew on each call, so an answer is a snapshot and must be
        // fetched again after a step. The whole text has to match: "保定" does not find an element
        // that reads "保定考场".
        for (const auto& e : driver_->run("ui").value("elements", nlohmann::json::array()))
            if (e.value("text", "") == text) return e;
        return nullptr;
    }
    nlohmann::json named(const std::string& name) {
        for (const auto& e : driver_->run("ui").value("elements", nlohmann::json::array()))
            if (e.value("name", "") == name) return e;
        return nullptr;
    }
    static bool hasClass(const nlohmann::json& e, const std::string& c) {
        // json::value throws when called on null, so passing the answer of a named() that found
        // nothing ends the test with an exception, not with a quiet false.
        for (const auto& k : e.value("classes", nlohmann::json::array()))
            if (k == c) return true;
        return false;
    }
    lobby::LobbyUIManager& manager() {
        return *driver_->app().world().find("LobbyUIManager")->getComponent<lobby::LobbyUIManager>();
    }
    /// Through the licence chooser to the home screen with the learner's car.
    void chooseLicence(const char* licence = "C1") {
        // The first wait gives the chooser time to come up before the tap, which goes by the
        // element's name, as in #C1. The second gives the home screen time to build the car, which
        // several tests read from Context::vehicle straight afterwards.
        seconds(1.5f);
        run(std::string("tap #") + licence);
        seconds(1.5f);
    }
};

TEST_F(LobbyWindows, WithNoHostSetNothingIsSentAndTheAgreementIsNotAsked) {
    start();
    seconds(2);
    EXPECT_FALSE(showsText("欢迎使用Vesk学车"));
    // The counterpart is the start with an unreachable host below, where the id stays empty.
    EXPECT_FALSE(LocalData::Instance().UserId().empty()) << "the machine gives the id";
}

TEST_F(LobbyWindows, TheLobbyAsksTheWindowForSixtyFramesASecond) {
    // The target is static and could still hold 60 from an earlier start in this process. Clearing
    // it makes the check prove that this start set it.
    Runtime::targetFrameRate = 0;
    start();
    EXPECT_EQ(Runtime::targetFrameRate, 60);
}

TEST_F(LobbyWindows, WithAHostSetNothingGoesOutBeforeTheAgreementIsAccepted) {
    start("http://127.0.0.1:9");
    seconds(3);
    EXPECT_TRUE(showsText("欢迎使用Vesk学车"));
    EXPECT_TRUE(named("C1").is_null()) << "the agreement stands alone; the licence chooser waits for it";
    // A dead host fails the connectivity test at once: no alert means no request was made.
    EXPECT_FALSE(showsText("检测到网络状态较差，请检查您的手机联网状态后重新尝试。"));
    EXPECT_FALSE(LocalData::Instance().AggredUserPrivateAggrement());
    // The same alert text is checked on both sides of this tap. It is absent before and present
    // after, which ties the first request to the acceptance and not to the time that has passed.
    run("tap 同意");
    seconds(2);
    EXPECT_TRUE(LocalData::Instance().AggredUserPrivateAggrement());
    EXPECT_TRUE(showsText("检测到网络状态较差，请检查您的手机联网状态后重新尝试。"));
    EXPECT_FALSE(named("C1").is_null()) << "then the chooser";
}

TEST_F(LobbyWindows, SettingsTakeEffectAtOnceAndTheLastTabOpensAgainAfterARestart) {
    start();
    chooseLicence();
    run("tap 设置");
    seconds(0.5f);
    EXPECT_TRUE(showsText("语音播报")) << "the first opening shows the sound tab";
    run("tap 关");  // the announcements' switch, the first on the page
    EXPECT_FALSE(LocalData::Instance().BobaoOpened());
    // This page is left as the last one opened. The restart below expects its version text without
    // tapping any tab.
    run("tap 关于我们");
    seconds(0.5f);
    EXPECT_TRUE(showsText("V1.0.0"));
    run("tap 用户协议");
    seconds(0.5f);
    EXPECT_TRUE(showsText("Vesk学车用户协议")) << "the page of the site on the machine";
    driver_->run("key Escape down");
    driver_->run("key Escape up");
    seconds(0.5f);
    EXPECT_TRUE(showsText("V1.0.0")) << "Back closes the page, not the settings";

    // The first program is torn down before start() makes another on the same folder. The licence
    // chooser is not gone through again, because the choice made above was stored.
    driver_.reset();
    start();
    seconds(2);
    run("tap 设置");
    seconds(0.5f);
    EXPECT_TRUE(showsText("V1.0.0"));
    EXPECT_FALSE(LocalData::Instance().BobaoOpened());
}

TEST_F(LobbyWindows, WithoutANetworkTheAlertShowsAndTheLessonsStillStart) {
    // Nothing answers on this port, so the connectivity test fails three times.
    start("http://127.0.0.1:9", [] { LocalData::Instance().SetAggredUserPrivateAggrement(true); });
    seconds(2);
    EXPECT_TRUE(showsText("检测到网络状态较差，请检查您的手机联网状态后重新尝试。"));
    run("tap 确定");
    chooseLicence();
    EXPECT_TRUE(LocalData::Instance().UserId().empty()) << "no id is asked for without a network";
    ASSERT_NE(Context::vehicle.get(), nullptr);
    run("tap 科目二");
    seconds(0.5f);
    // Turns down the location request, which opens over the list while no city is known and would
    // otherwise lie in front of the tiles.
    run("tap 取消");
    run("tap 倒车入库");
    seconds(0.5f);
    run("tap 开始考试");
    seconds(1);
    // The check is on the scene that was asked for, not on the active one, so it holds whether or
    // not the yard can be loaded.
    EXPECT_EQ(Loading::assetSceneToLoad().key, "scenes/yard");

    // Every lesson that a list offers opens and starts, for the car and for the lorry.
    const auto* catalogue = PData::lessonData();
    ASSERT_NE(catalogue, nullptr);
    // Collects the entries a learner with this licence can reach. The subject lists are worked out
    // from the stored vehicle and the selected chapter, so both are set before the getters that
    // depend on them: C1 stores vehicle 0 and reads the K2 and K3 lists, B2 stores vehicle 3 and
    // reads its own two. The basic and advanced entries are the same for both licences. Calling
    // this changes the stored vehicle and the chapter for whatever runs next.
    auto listed = [&](LicenseType licence) {
        std::vector<const ui::LessonData*> all;
        for (const auto& e : catalogue->basicPractice) all.push_back(&e);
        LocalData::Instance().SetLicenseSelectedVehicle(
            {licence == LicenseType::B2 ? 3 : 0, licence, GearType::Manual});
        for (auto* e : licence == LicenseType::B2 ? lobby::LessonSelectWindow::GetB2K2Data()
                                                  : lobby::LessonSelectWindow::GetK2Data())
            all.push_back(e);
        Context::selectedChapter = licence == LicenseType::B2 ? Chapter::B2K3 : Chapter::K3;
        for (auto* e : licence == LicenseType::B2 ? lobby::LessonSelectWindow::GetB2K3Data()
                                                  : lobby::LessonSelectWindow::GetK3Data())
            all.push_back(e);
        for (const auto& e : catalogue->advanced) all.push_back(&e);
        return all;
    };
    int started = 0;
    for (LicenseType licence : {LicenseType::C1, LicenseType::B2}) {
        for (const auto* entry : listed(licence)) {
            // DaoChePrinciple is opened as a demonstration; the other entries are opened for
            // practice.
            const auto mode = entry->lesson == LessonType::DaoChePrinciple ? "Education" : "Exercise";
            // The command takes the lesson's number, the mode's name and the licence's name, in
            // the form "lesson 206 Exercise C1".
            const auto what = fmt::format("lesson {} {} {}", static_cast<int>(entry->lesson), mode, enumName(licence));
            // The answer is kept without requiring ok here, because the light simulation is exempt
            // from that check. For the other lessons ok is required below, together with the
            // lesson number.
            auto answer = driver_->run(what);
            auto state = run("state");
            EXPECT_EQ(state.value("scene", ""), entry->scene.key) << what;
            EXPECT_TRUE(state["errors"].empty()) << what << ": " << state["errors"].dump();
            // The light simulation is a scene of its own, without a lesson to report.
            if (entry->lesson != LessonType::LightSimulate) {
                EXPECT_TRUE(answer.value("ok", false)) << what << ": " << answer.dump();
                EXPECT_EQ(state.value("lesson", 0), static_cast<int>(entry->lesson)) << what;
            }
            ++started;
        }
    }
    // A floor on the count, since the loops above would pass without checking anything if the
    // lists came back empty.
    EXPECT_GE(started, 40) << "the lists of both licences";
}

TEST_F(LobbyWindows, TheTileOfLessonsToComeChoosesNothingAndLeavesTheListLive) {
    start();
    chooseLicence();
    run("tap 进阶练习");
    seconds(0.5f);
    run("tap 更多课程 敬请期待");
    seconds(0.5f);
    EXPECT_EQ(Context::selectedLesson.lesson, LessonType::Invalid) << "the trial tile chooses nothing";
    auto* window = dynamic_cast<lobby::LessonSelectWindow*>(manager().GetWindow(lobby::WindowType::LessonSelect));
    ASSERT_TRUE(window && window->ui());
    // The list marks itself as clicked when a tile is taken and then ignores further taps. A tile
    // that leads nowhere must not leave that mark set, or the list would be dead until it is
    // opened again.
    EXPECT_FALSE(window->ui()->hasClicked()) << "the other tiles still answer";
}

TEST_F(LobbyWindows, ALaunchThatLoadsNothingLeavesTheModesLive) {
    // A stored exam site that the site catalogue does not hold: the launch finds nothing to load.
    start({}, [] {
        // A licence marked as chosen skips the chooser and a known city skips the location
        // request, so the taps below meet neither.
        LocalData::Instance().SetLicenseTypeSelected(true);
        LocalData::Instance().SetSelectedCity({"保定", 130600});
        LocalData::Instance().SetK2SelectedRealEnv({130600, "保定", 7, "保定考场"});
    });
    seconds(2);
    run("tap 科目二");
    seconds(0.5f);
    run("tap 倒车入库");
    seconds(0.5f);
    run("tap 开始考试");
    seconds(1);
    EXPECT_EQ(driver_->app().world().activeScene().name(), "lobby");
    auto* window = dynamic_cast<lobby::ModeSelectWindow*>(manager().GetWindow(lobby::WindowType::ModeSelect));
    ASSERT_TRUE(window && window->ui());
    EXPECT_FALSE(window->ui()->hasClicked()) << "a mode answers again";
    EXPECT_EQ(Context::selectedMode, LessonMode::Exam);
    // A second, different mode shows that the tap was really handled: the selected mode moves from
    // Exam to Exercise, which a window still marked as clicked would not allow.
    run("tap 自由练习");
    seconds(1);
    EXPECT_EQ(Context::selectedMode, LessonMode::Exercise);

    // The whole test starts from its tile, which must answer again as well.
    run("key Escape down");
    run("key Escape up");
    seconds(0.5f);
    // Its tile is in the last row, below the screen's edge.
    run("down 1 960 900");
    // Drags the list up by hand. The finger goes down at 900 and moves in 15 steps of 50, from 850
    // to 150, which is 750 in all. The frame after each move lets the list follow it as a drag.
    for (int y = 850; y >= 150; y -= 50) {
        run(fmt::format("move 1 960 {}", y));
        run("step 1");
    }
    run("up 1");
    seconds(1);
    run("tap 五项联考");
    seconds(1);
    EXPECT_EQ(driver_->app().world().activeScene().name(), "lobby");
    auto* list = dynamic_cast<lobby::LessonSelectWindow*>(manager().GetWindow(lobby::WindowType::LessonSelect));
    ASSERT_TRUE(list && list->ui());
    EXPECT_FALSE(list->ui()->hasClicked()) << "the tiles answer again";
}

/// A host that takes connections and never answers, so that every request to it waits for its time-out.
class SilentHost {
public:
    // The socket listens but accept() is never called. The kernel completes the handshake for
    // connections waiting in the queue, so a client connects and sends its request, then hears
    // nothing until its own time-out.
    SilentHost() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which asks the kernel for any free one. The
        // real number is known only after the bind, so it is read back with getsockname for url()
        // to use.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at);
        ::listen(fd_, 16);
        socklen_t size = sizeof at;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size);
        port_ = ntohs(at.sin_port);
    }
    ~SilentHost() { ::close(fd_); }
    std::string url() const { return fmt::format("http://127.0.0.1:{}", port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(LobbyWindows, ASiteLaunchLeftForTheListStartsNothing) {
    // A stored road site is launched only after a network probe, which this host keeps waiting for 5 s.
    SilentHost host;
    start(host.url(), [] {
        LocalData::Instance().SetAggredUserPrivateAggrement(true);
        LocalData::Instance().SetLicenseTypeSelected(true);
        LocalData::Instance().SetSelectedCity({"广州", 440100});
        LocalData::Instance().SetK3SelectedRealEnv({440100, "广州", 9301, "示例广州科目三考场"});
    });
    seconds(2);
    run("tap 科目三");
    seconds(0.5f);
    run("tap 起步");
    seconds(0.5f);
    run("tap 开始考试");
    seconds(1);
    run("key Escape down");  // back to the list while the probe waits
    run("key Escape up");
    // The probe's time-out is on the wall clock.
    auto waitForTheProbe = [&] {
        // The limit is 6 s, one more than the probe's 5 s. Counting frames would not do, since
        // they can be stepped faster than real time. The loop ends early once the text shows, but
        // when the launch was dropped it runs its full length, so the absence checked afterwards
        // covers the whole time-out.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
        while (std::chrono::steady_clock::now() < end && !showsText(lobby::ModeSelectWindow::kNoNetworkText))
            driver_->step(1);
    };
    waitForTheProbe();
    EXPECT_FALSE(showsText(lobby::ModeSelectWindow::kNoNetworkText)) << "the launch was dropped";
    EXPECT_FALSE(element("起步").is_null()) << "the list stays";

    // The same launch again, this time not left. It shows that the wait is long enough and that
    // the text does appear, without which the absence above would prove little.
    run("tap 起步");
    seconds(0.5f);
    run("tap 开始考试");
    waitForTheProbe();
    EXPECT_TRUE(showsText(lobby::ModeSelectWindow::kNoNetworkText)) << "one left alone goes on to its end";
}

TEST_F(LobbyWindows, AnotherLicenceAndVehicleReplaceTheCarAndCloseTheEntriesOfB2) {
    start();
    chooseLicence();
    auto* before = Context::vehicle.get();
    ASSERT_NE(before, nullptr);
    // Plants a lesson chosen under C1, so that finding Invalid after the change of licence shows
    // that the change cleared it.
    Context::selectedLesson.Set(LessonType::CheFang, "侧方停车", 0, {}, 90);
    run("tap #VehicleSelect");
    seconds(0.5f);
    EXPECT_FALSE(element("使用中").is_null());
    run("tap B2");
    seconds(0.2f);
    run("tap 更换车型");
    seconds(2);
    auto choice = LocalData::Instance().LicenseSelectedVehicle();
    EXPECT_EQ(choice.licenseType, LicenseType::B2);
    EXPECT_EQ(choice.id, 3);
    EXPECT_EQ(Context::selectedLesson.lesson, LessonType::Invalid) << "the kept lesson was the other licence's";
    auto* after = Context::vehicle.get();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    // Only the place on the floor is compared, x and z within 5 cm; the height is left out.
    EXPECT_NEAR(after->object().position().x, lobby::Lobby::kSpotB2.x, 0.05f);
    EXPECT_NEAR(after->object().position().z, lobby::Lobby::kSpotB2.z, 0.05f);

    run("key Escape down");
    run("key Escape up");
    seconds(0.5f);
    EXPECT_TRUE(hasClass(named("K3"), "Disabled"));
    // The entry is greyed but still takes the tap, and answers with a notice instead of opening a
    // list.
    run("tap 科目三");
    seconds(0.2f);
    EXPECT_TRUE(showsText("稍后开放, 敬请期待"));
    run("tap 科目二");
    seconds(0.5f);
    // The same tile as for a car leads to the lorry's own chapter, so the lists that follow are
    // those of B2.
    EXPECT_EQ(Context::selectedChapter, Chapter::B2K2);
}

TEST_F(LobbyWindows, TheListsFollowTheLicenceGearboxAndExamSite) {
    start({}, [] {
        LocalData::Instance().SetLicenseTypeSelected(true);
        LocalData::Instance().SetLicenseSelectedVehicle({2, LicenseType::C2, GearType::Auto});
    });
    seconds(2);
    auto lessons = [](const std::vector<ui::LessonData*>& list) {
        std::vector<LessonType> out;
        for (const auto* e : list) out.push_back(e->lesson);
        return out;
    };
    auto has = [](const std::vector<LessonType>& list, LessonType l) {
        return std::find(list.begin(), list.end(), l) != list.end();
    };
    auto titleOf = [](const std::vector<ui::LessonData*>& list, LessonType l) {
        for (const auto* e : list)
            if (e->lesson == l) return e->title;
        return std::string();
    };
    // The getters are called directly, without opening the window. They work from what is stored
    // at the time of the call, so each change of vehicle or site below shows in the next call
    // without a restart.
    auto k2 = lobby::LessonSelectWindow::GetK2Data();
    EXPECT_FALSE(has(lessons(k2), LessonType::PoDao)) << "an automatic car takes no slope start";
    EXPECT_EQ(titleOf(k2, LessonType::WuXiang), "四项联考");
    Context::selectedChapter = Chapter::K3;
    EXPECT_FALSE(has(lessons(lobby::LessonSelectWindow::GetK3Data()), LessonType::GearUpDown));

    LocalData::Instance().SetLicenseSelectedVehicle({0, LicenseType::C1, GearType::Manual});
    EXPECT_TRUE(has(lessons(lobby::LessonSelectWindow::GetK3Data()), LessonType::GearUpDown));
    k2 = lobby::LessonSelectWindow::GetK2Data();
    EXPECT_TRUE(has(lessons(k2), LessonType::PoDao));
    EXPECT_EQ(titleOf(k2, LessonType::WuXiang), "五项联考");
    EXPECT_TRUE(has(lessons(k2), LessonType::TunnelDriving));
    // From here only the exam site differs from the calls above: licence and gearbox stay the
    // same, so the missing entries come from the site alone.
    LocalData::Instance().SetK2SelectedRealEnv({130600, "保定", 7, "保定考场"});
    k2 = lobby::LessonSelectWindow::GetK2Data();
    EXPECT_FALSE(has(lessons(k2), LessonType::TunnelDriving)) << "a real site has no tunnel";
    EXPECT_FALSE(has(lessons(k2), LessonType::NarrowRoad));
    // The chapter is static and outlives this test, so it is put back to the value that means
    // none.
    Context::selectedChapter = Chapter::Invalid;
}

TEST_F(LobbyWindows, AStoredVehicleTheCatalogueLacksGivesWayToTheFirstOfItsLicence) {
    start({}, [] {
        LocalData::Instance().SetLicenseTypeSelected(true);
        LocalData::Instance().SetLicenseSelectedVehicle({42, LicenseType::C2, GearType::Auto});
    });
    seconds(2);
    ASSERT_NE(Context::vehicle.get(), nullptr);
    // The replacement is written back to the settings, not just used for the car on show, so the
    // id 42 is gone from then on.
    EXPECT_EQ(LocalData::Instance().LicenseSelectedVehicle().id, 2);
}

TEST_F(LobbyWindows, APickedCityShowsOnBothScreensIcons) {
    start();
    chooseLicence();
    // The list is built once; it must still follow a city picked later on the home screen.
    run("tap 科目二");
    seconds(0.5f);
    run("tap 取消");
    // Back to the home screen, with the list already built while no city was known. That is the
    // state the last check of this test depends on.
    run("key Escape down");
    run("key Escape up");
    seconds(0.3f);
    run("tap #Location");
    seconds(1);
    EXPECT_FALSE(element("请选择城市").is_null());
    run("key Escape down");
    run("key Escape up");
    seconds(0.3f);
    EXPECT_TRUE(element("请选择城市").is_null()) << "Back closes the picker";
    // One press of Back must be used up by the picker. If it also reached the home screen, the
    // question about quitting would open there.
    EXPECT_TRUE(element("是否退出Vesk学车？").is_null()) << "and asks nothing about quitting";
    run("tap #Location");
    seconds(1);
    // The picker has two levels: the province has to be opened before its cities can be tapped.
    run("tap 河北省");
    seconds(0.3f);
    run("tap 保定");
    seconds(0.5f);
    EXPECT_TRUE(element("请选择城市").is_null()) << "a city closes the picker";
    EXPECT_EQ(LocalData::Instance().GetSelectedCity().name, "保定");
    EXPECT_FALSE(element("保定").is_null()) << "the home screen's icon";
    run("tap 科目二");
    seconds(0.5f);
    EXPECT_TRUE(element("接受请求").is_null()) << "a known city asks for no location";
    EXPECT_FALSE(element("保定").is_null()) << "the list's icon";
}

TEST_F(LobbyWindows, TheLocationRequestComesOnceIn12Hours) {
    start();
    chooseLicence();
    run("tap 科目二");
    seconds(0.5f);
    EXPECT_FALSE(element("接受请求").is_null());
    run("tap 取消");
    run("key Escape down");
    run("key Escape up");
    seconds(0.3f);
    run("tap 科目二");
    seconds(0.5f);
    // The second visit follows within seconds, so this covers the silence inside the 12 hours and
    // not the request's return after them.
    EXPECT_TRUE(element("接受请求").is_null());
}

TEST_F(LobbyWindows, AHigherProficiencyRisesOnTheTileThroughTheGainPopup) {
    start();
    chooseLicence();
    auto* services = services::Services::main();
    ASSERT_NE(services, nullptr);
    // As the result page leaves it after a perfect exam of reverse parking.
    Context::selectedLesson.Set(LessonType::DaoChe, "倒车入库", 0, {}, 0);
    // The popup shows the stored proficiency less the one kept with the selected lesson, whose
    // last argument above is 0: 90 - 0 gives +90. Setting the two values the other way round would
    // leave no gain to show.
    services->userData.SetProficiency(LicenseType::C1, static_cast<std::uint16_t>(LessonType::DaoChe), 90);
    run("tap 科目二");
    seconds(0.3f);
    EXPECT_TRUE(showsText("熟练度 <color=green>+90</color>"));
    run("tap 取消");
    seconds(2.5f);
    EXPECT_FALSE(element("熟练度90").is_null()) << "the tile after the popup";
    // Back and again: the kept proficiency now equals the stored one, so no popup.
    run("key Escape down");
    run("key Escape up");
    seconds(0.3f);
    run("tap 科目二");
    seconds(0.3f);
    // The text stops before the number, so a popup with any gain at all would be found.
    EXPECT_FALSE(showsText("熟练度 <color=green>"));
}

TEST_F(LobbyWindows, ATapOnTheCarSwitchesToItsCloseCameraAndASecondBack) {
    start();
    chooseLicence();
    auto& world = driver_->app().world();
    auto* eye = world.find("MainCamera");
    auto* rig = world.find("LobbyCameras/CarCamera");
    ASSERT_TRUE(eye && rig);
    auto& carCamera = rig->getComponent<VirtualCameraObject>()->camera;
    auto* car = Context::vehicle.get();
    ASSERT_NE(car, nullptr);
    auto& panel = driver_->app().display().panel();
    // Aims at a point 0.8 above the car's origin, so that the tap meets its body. The point is
    // projected through the main camera to a pixel and divided by the panel's scale, because
    // finger commands take panel units: at a scale of 2, pixel 1000 becomes 500. This is worked
    // out for each tap, since the first one changes the view.
    auto tapCar = [&] {
        Vec3 body = car->object().position() + Vec3(0, 0.8f, 0);
        Vec3 pixel = render::worldToScreen(eye->getComponent<render::CameraView>()->camera(), panel.screenSize(), body);
        Vec2 at = Vec2(pixel.x, pixel.y) / panel.scale();
        run(fmt::format("down 1 {} {}", static_cast<int>(at.x), static_cast<int>(at.y)));
        run("up 1");
        seconds(0.2f);
    };
    EXPECT_EQ(carCamera.priority, lobby::LobbytCamareController::kCarCameraBehind);
    tapCar();
    EXPECT_EQ(carCamera.priority, lobby::LobbytCamareController::kCarCameraAhead);
    // Gives the view time to settle on the close camera before the next tap is aimed through it.
    seconds(2);
    tapCar();
    EXPECT_EQ(carCamera.priority, lobby::LobbytCamareController::kCarCameraBehind);
}

TEST_F(LobbyWindows, ALessonsReturnReopensTheListOverThePausedRoomWithTheKeptCar) {
    start();
    chooseLicence();
    run("tap 科目二");
    seconds(0.5f);
    run("tap 取消");
    // Kept as the reference for the return: the same pointer must come back from Context after two
    // changes of scene.
    auto* car = Context::vehicle.get();
    ASSERT_NE(car, nullptr);
    car->object().setPosition({5, 0.5f, 5});  // where a lesson would leave it
    // A lesson scene that does nothing, taken away as a lesson would be.
    auto& world = driver_->app().world();
    Loading::StartLoad(AssetRef{"empty"});
    ASSERT_TRUE(driver_->stepUntil([&] { return world.activeScene().name() == "empty"; }, 5 * kFramesASecond));
    Loading::Hide();
    seconds(0.5f);
    Loading::ReturnLobby();
    ASSERT_TRUE(driver_->stepUntil([&] { return world.activeScene().name() == "lobby"; }, 5 * kFramesASecond));
    seconds(1.5f);
    EXPECT_EQ(Context::vehicle.get(), car) << "the kept car, not a new one";
    // The car was left at x 5 and z 5, so a place near 0 shows that the lobby moved it back to its
    // spot and did not merely keep it.
    EXPECT_NEAR(car->object().position().x, 0, 0.05f);
    EXPECT_NEAR(car->object().position().z, 0, 0.05f);
    EXPECT_FALSE(element("倒车入库").is_null()) << "the list of the entry chosen before";
    EXPECT_TRUE(element("C1 小车手动挡").is_null()) << "no chooser on a return";
    // Looked up only now, because the controller belongs to the lobby scene that was loaded on the
    // return.
    auto* camera = world.find("LobbyCameraController")->getComponent<lobby::LobbytCamareController>();
    ASSERT_NE(camera->tweener(), nullptr);
    EXPECT_TRUE(camera->tweener()->paused());
    run("key Escape down");
    run("key Escape up");
    seconds(0.3f);
    EXPECT_FALSE(camera->tweener()->paused()) << "the home screen flies the camera again";
}

TEST_F(LobbyWindows, TheOverviewFliesToTheDollysEndAndBackInTwiceItsDuration) {
    start();
    chooseLicence();
    auto* camera = driver_->app().world().find("LobbyCameraController")->getComponent<lobby::LobbytCamareController>();
    ASSERT_NE(camera->tweener(), nullptr);
    // Makes a condition for stepUntil that holds once the flight has run for `s` seconds. Both
    // values are captured by copy, so the returned function stays valid after this call.
    auto passed = [camera](float s) { return [camera, s] { return camera->tweener()->elapsed() >= s; }; };
    ASSERT_TRUE(driver_->stepUntil(passed(camera->duration), 30 * kFramesASecond));
    EXPECT_NEAR(camera->overallCamera->pathPosition, 1, 0.01f);
    // The elapsed time keeps counting through the turn, so the way back ends at twice the
    // duration: with 10 s each way, the far end is reached at 10 and the start again at 20. The
    // tolerance of 0.01 allows for the frame on which the condition is first met.
    ASSERT_TRUE(driver_->stepUntil(passed(2 * camera->duration), 30 * kFramesASecond));
    EXPECT_NEAR(camera->overallCamera->pathPosition, 0, 0.01f);
}

TEST_F(LobbyWindows, BackOnTheHomeScreenAsksBeforeQuittingAndOnlyTheOkButtonQuits) {
    start();
    chooseLicence();
    auto back = [this] {
        run("key Escape down");
        run("key Escape up");
        seconds(0.3f);
        EXPECT_FALSE(element("是否退出Vesk学车？").is_null());
    };
    // Checks both halves after each way of declining: the question is gone, and no quit was asked
    // for on the way.
    auto closed = [this](const char* how) {
        seconds(0.3f);
        EXPECT_TRUE(element("是否退出Vesk学车？").is_null()) << how;
        EXPECT_FALSE(driver_->app().runtime().quitRequested()) << how;
    };
    back();
    auto ok = element("确定"), cancel = element("取消");
    ASSERT_FALSE(ok.is_null());
    ASSERT_FALSE(cancel.is_null());
    // The first number of the rect is the left edge, so the smaller one belongs to the button
    // further left.
    EXPECT_LT(ok["rect"][0].get<float>(), cancel["rect"][0].get<float>()) << "确定 on the left, 取消 on the right";
    run("tap 取消");
    closed("取消 closes the question");
    back();
    // A point near the screen's corner, outside the alert's box, pressed by coordinates because no
    // element is meant there.
    run("down 1 60 60");
    run("up 1");
    closed("a tap beside the alert closes it too");
    back();
    run("tap 确定");
    // This comes last because nothing here takes the request back, and closed() above needs it
    // still unset.
    EXPECT_TRUE(driver_->app().runtime().quitRequested());
}

}  // namespace
}  // namespace vesk
