/*
 * Presents the chosen lesson with a recommended mode and turns a press on the start button into a
 * scene load. The lesson and chapter come from the shared Context when the window is shown, and a
 * mode change is written back there. The load runs as a coroutine on the shared agent, so it is
 * not tied to this window; it carries a handle to the manager and the switch count from the moment
 * of asking. After its waits it compares that count again, because the learner may have left in
 * the meantime.
 */
#include "lobby/windows/mode_select_window.h"

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "foundation/audio/click_audio.h"
#include "foundation/base/coroutine_agent.h"
#include "foundation/data/context.h"
#include "foundation/data/pdata.h"
#include "foundation/loading/loading.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/popups.h"
#include "lessons/framework/lesson_utils.h"
#include "lobby/lobby.h"
#include "lobby/lobby_ui_manager.h"
#include "services/services.h"

namespace vesk::lobby {

namespace {
void playClick() {
    if (auto* audio = ClickAudio::Instance()) audio->Play(ClickAudio::Type::Main);
}

/// Whether the lobby the launch was asked from still stands as it was.
bool stillAsked(const Handle<LobbyUIManager>& manager, std::uint64_t switches) {
    // Equality is enough: a launch asked at count 7 is dropped when the count reads 8, whichever
    // window is open by then. A manager that is gone counts as a switch.
    auto* m = manager.get();
    return m && m->switches() == switches;
}
}  // namespace

void ModeSelectWindow::LoadScene(const AssetRef& buildinScene, LobbyUIManager& manager,
                                 std::function<void()> notLoaded) {
    auto* agent = base::CoroutineAgent::Instance();
    if (!agent) return;
    agent->StartCoroutine(
        launch(buildinScene, Handle<LobbyUIManager>(&manager), manager.switches(), std::move(notLoaded)));
}

// The parameters are taken by value because the coroutine goes on after LoadScene has returned,
// when references to the caller's arguments could dangle.
Task<> ModeSelectWindow::launch(AssetRef buildinScene, Handle<LobbyUIManager> manager, std::uint64_t switches,
                                std::function<void()> notLoaded) {
    // A lesson drives the lobby's car: it must be there.
    while (Lobby::IsVehicleLoading()) co_await NextFrame();
    if (!stillAsked(manager, switches)) co_return;
    auto failed = [notLoaded] { invokeSlot(notLoaded); };
    // A lesson whose scene this program cannot load yet says so, rather than doing nothing.
    auto loadFailed = [notLoaded] {
        ui::PopupMessage::Show(kNotYetText);
        invokeSlot(notLoaded);
    };
    const Chapter chapter = Context::selectedChapter;
    // Exam sites exist for K2 and K3 only; the other chapters, B2K2 and B2K3 among them, load the
    // lesson's own scene.
    if (chapter != Chapter::K2 && chapter != Chapter::K3) {
        Loading::StartLoad(buildinScene, {}, {}, loadFailed);
        co_return;
    }
    auto& settings = LocalData::Instance();
    const auto site = chapter == Chapter::K3 ? settings.K3SelectedRealEnv() : settings.K2SelectedRealEnv();
    // The built-in site is the lesson's own scene, so this path needs neither a site list nor the
    // network probe.
    if (site.IsDefault()) {
        Loading::StartLoad(buildinScene, {}, {}, loadFailed);
        co_return;
    }
    const auto* cities = PData::allRealEnvCities();
    const auto* info = cities ? cities->GetCityInfo(site.cityCode) : nullptr;
    // An unknown city and a city without data for this subject both end as an unset reference,
    // which the next check treats as a failure.
    const AssetRef data = info ? (chapter == Chapter::K3 ? info->k3EnvData : info->k2EnvData) : AssetRef{};
    if (!data.isSet()) {
        failed();
        co_return;
    }
    auto sites = co_await assets::AssetStore::main().loadAsync<data::CityRealEnvData>(data.key);
    const auto* item = sites ? sites->GetItemById(site.envId) : nullptr;
    if (!item || !stillAsked(manager, switches)) {
        failed();
        co_return;
    }
    auto* services = services::Services::main();
    if (!services) co_return;
    Operation<bool> probe;
    // Turns the callback into something the coroutine can wait for: the callback completes the
    // operation, and the co_await below resumes with its value.
    services->netUtils.IsHaveConnect([probe](bool connected) mutable { probe.complete(connected); });
    const bool connected = co_await probe;
    if (!stillAsked(manager, switches)) co_return;
    if (!connected) {
        ui::PopupMessage::Show(kNoNetworkText);
        failed();
        co_return;
    }
    Loading::StartLoad(item->scene, {}, {}, loadFailed);
}

void ModeSelectWindow::Init() {
    LobbyWindow::Init();
    ui_ = Handle<ui::ModeSelectUI>(view<ui::ModeSelectUI>());
    if (auto* screen = ui_.get()) {
        screen->modeChangeCallback = [this](LessonMode m) { OnModeChanged(m); };
        screen->btnClickCallback = [this](ui::ModeSelectButtonEnum b) { OnButtonClicked(b); };
    }
}

void ModeSelectWindow::OnShow(const std::any&) {
    auto* screen = ui_.get();
    if (!screen) return;
    screen->OnShow();
    // The pointer is borrowed, not owned, and is taken anew on each show. When it is null the
    // texts stay as they were and the start button starts nothing.
    lessonData_ = Context::selectedLessonData;
    if (lessonData_) {
        screen->SetLessonName(lessonData_->title);
        screen->SetLessonDetail(lessonData_->description);
        screen->SetLessonPicture(lessonData_->image);
    }
    const Chapter chapter = Context::selectedChapter;
    screen->setExamBtnVisible(chapter != Chapter::BasicPractice);
    screen->setEduBtnVisible(chapter != Chapter::B2K2 && chapter != Chapter::B2K3);
    std::int32_t proficiency = 0;
    // Without services the proficiency stays 0, and the recommendation is made from that.
    if (auto* services = services::Services::main())
        proficiency = services->userData.GetProficiency(Context::LicenseType(),
                                                        static_cast<std::uint16_t>(Context::selectedLesson.lesson));
    screen->SetRecommondMode(LessonUtils::GetRecommendedMode(chapter, proficiency));
    screen->SetEduButtonText(chapter == Chapter::K3 ? "教学模式" : "点位教学");
}

void ModeSelectWindow::OnModeChanged(LessonMode mode) {
    playClick();
    Context::selectedMode = mode;
}

void ModeSelectWindow::OnButtonClicked(ui::ModeSelectButtonEnum button) {
    playClick();
    switch (button) {
        case ui::ModeSelectButtonEnum::StartBtn: {
            if (!lessonData_) return;
            // The callback may run long after the press, so it holds a handle to the screen
            // instead of the window and does nothing once the screen is gone.
            Handle<ui::ModeSelectUI> screen(ui_);
            LoadScene(lessonData_->scene, uiManager(), [screen] {
                if (auto* s = screen.get()) s->ClearClicked();
            });
            break;
        }
        case ui::ModeSelectButtonEnum::ReturnBtn: uiManager().SwitchTo(WindowType::LessonSelect); break;
    }
}

void ModeSelectWindow::Update() {
    if (uiManager().backPressed()) OnButtonClicked(ui::ModeSelectButtonEnum::ReturnBtn);
}

}  // namespace vesk::lobby
