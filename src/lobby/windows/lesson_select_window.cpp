/*
 * Builds the lesson list and acts on its tiles. `OnShow` leads to `buildList`, which takes the
 * list for `Context::selectedEntry`, drops what cannot be played, fills in the proficiencies and
 * hands the result to the screen. A tile click goes through `OnClicked`, which records the lesson
 * in `Context`, to `DoOnClicked`, which loads a scene or opens the mode choice. On the next show
 * `checkGain` compares that record with the current proficiency. The list holds pointers into the
 * shared catalogue, so changes to an entry outlast the window.
 */
#include "lobby/windows/lesson_select_window.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/audio/click_audio.h"
#include "foundation/base/coroutine_agent.h"
#include "foundation/data/context.h"
#include "foundation/data/pdata.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/launcher/lesson_table.h"
#include "lobby/lobby_ui_manager.h"
#include "lobby/ui/city_select_view.h"
#include "lobby/ui/rating_view.h"
#include "lobby/windows/mode_select_window.h"
#include "services/services.h"

namespace vesk::lobby {

namespace {
void playClick(ClickAudio::Type type) {
    if (auto* audio = ClickAudio::Instance()) audio->Play(type);
}

// Copies pointers, not entries: erasing from the result leaves the catalogue whole, but writing
// through a pointer, as `RefreshExp` does, changes the catalogue's entry. The extra place is for
// the tile that `addToBeContinuedLesson` appends.
std::vector<ui::LessonData*> copyOf(std::vector<ui::LessonData>& list) {
    std::vector<ui::LessonData*> out;
    out.reserve(list.size() + 1);
    for (auto& e : list) out.push_back(&e);
    return out;
}

void removeFirst(std::vector<ui::LessonData*>& list, LessonType lesson) {
    auto it = std::find_if(list.begin(), list.end(), [lesson](auto* e) { return e->lesson == lesson; });
    if (it != list.end()) list.erase(it);
}

/// Whether this program can play the entry: its scene is built in and, for a scene that a launcher runs, the
/// launcher can make the lesson. The light simulation runs in a scene of its own.
bool playable(const ui::LessonData* e) {
    // This tile stands for no scene, so it has to pass before the scene test, which would drop it.
    if (e->lesson == LessonType::ToBeContinued) return true;
    auto* world = scene::World::current();
    if (!world || !world->hasScene(e->scene.key)) return false;
    return e->lesson == LessonType::LightSimulate || LessonTable::makers.contains(e->lesson);
}

// Gives 0 when no services run, so tiles then show no progress and `checkGain` finds no gain.
std::int32_t proficiencyOf(LessonType lesson) {
    auto* services = services::Services::main();
    return services ? services->userData.GetProficiency(Context::LicenseType(), static_cast<std::uint16_t>(lesson)) : 0;
}
}  // namespace

LessonSelectWindow::LessonSelectWindow(LobbyUIManager& manager) : LobbyWindow(WindowType::LessonSelect, manager) {}

void LessonSelectWindow::Init() {
    LobbyWindow::Init();
    log::info("LessonSelectWindow");
    ui_ = Handle<ui::LessonSelectUI>(view<ui::LessonSelectUI>());
    if (auto* screen = ui_.get()) {
        screen->clickCallback = [this](ui::LessonSelectButton b, std::int32_t i) { OnClicked(b, i); };
        screen->citySelectCallback = [this](const std::string& name, std::int32_t code) { onCitySelected(name, code); };
    }
}

void LessonSelectWindow::OnShow(const std::any&) {
    auto* screen = ui_.get();
    if (!screen) return;
    screen->OnShow();
    if (auto* services = services::Services::main())
        services->rating().ShowRatingWindow(ui::ratingPopupOn(*screen), kRatingDelayMs);
    if (PData::lessonData()) {
        buildList();
    } else {
        Handle<LessonSelectWindow> self(this);
        PData::OnLessonDataLoaded = [self] {
            PData::OnLessonDataLoaded = nullptr;
            if (auto* w = self.get()) w->buildList();
        };
    }
    // Comes after `buildList` on purpose: the tile of the lesson just played is first filled with
    // the old proficiency, and `checkGain` then reports the difference and moves the record on.
    checkGain();
    // Clears a banner left from an earlier show; the code below brings it back if the site offer
    // still holds.
    screen->HideChangeEnv();
    // The city may have changed on the main screen since this list last showed.
    screen->SetSelectedCity(LocalData::Instance().GetSelectedCity().name);
    const Chapter chapter = Context::selectedChapter;
    // Only these two chapters go on to the city and site steps; the B2 chapter and the practice
    // chapters stop here.
    if (chapter != Chapter::K2 && chapter != Chapter::K3) return;
    if (LocalData::Instance().GetSelectedCity().id <= 0)
        requestLocation();
    else
        showRealEnvIfAvailable(false);
}

// Reports a gain once. With 40 recorded when the lesson was chosen and 55 now, the screen is given
// 15 and the record becomes 55, so the next show finds nothing new. An equal or lower value is
// ignored, as are the real-site lessons and the state before any lesson was chosen.
void LessonSelectWindow::checkGain() {
    const LessonType lesson = Context::selectedLesson.lesson;
    if (lesson == LessonType::K2RealEnv || lesson == LessonType::K3RealEnv || lesson == LessonType::Invalid) return;
    const std::int32_t now = proficiencyOf(lesson);
    const std::int32_t kept = Context::selectedLesson.proficiency;
    if (kept >= now) return;
    const std::int32_t gain = now - kept;
    const std::string name = Context::selectedLesson.name;
    // The lambda takes its values as parameters, not captures: the closure is a temporary that
    // dies with this statement, while parameters are copied into the coroutine's frame and last
    // across the wait. The screen goes in as a handle because it may be gone by the end of the
    // frame.
    if (auto* agent = base::CoroutineAgent::Instance())
        agent->StartCoroutine(
            [](Handle<ui::LessonSelectUI> screen, LessonType l, std::string n, std::int32_t g) -> Task<> {
                co_await EndOfFrame();
                if (auto* s = screen.get()) s->ShowGainProficiency(l, n, g);
            }(ui_, lesson, name, gain));
    playClick(ClickAudio::Type::GainProviency);
    Context::selectedLesson.proficiency = now;
}

// `OnShow` calls this only after finding the screen, so `ui_` is used without a test.
void LessonSelectWindow::requestLocation() {
    auto& settings = LocalData::Instance();
    const auto now = Clock::main().wallNow();
    // Exactly 12 hours after the last request still counts as too early; it takes a moment more.
    if (now - settings.LastLocationRequestTime() <= kLocationRequestInterval) return;
    // Recorded before the learner answers, so a refusal also holds off the next request for the
    // whole interval.
    settings.SetLastLocationRequestTime(now);
    Handle<LessonSelectWindow> self(this);
    ui_->ShowLocationRequestView(
        [self] {
            log::info("location accepted.");
            auto* services = services::Services::main();
            if (!services) return;
            services->location.Get([self](services::LocationInfo info) {
                if (!info.isSuccess) return;
                // The city is saved before the window is checked, so an answer that arrives after
                // the window has gone still counts. It must also precede `showRealEnvIfAvailable`,
                // which reads the city from the settings.
                LocalData::Instance().SetSelectedCity({info.cityName, info.adCode});
                auto* w = self.get();
                if (!w || !w->ui_) return;
                // A banner for a city picked by hand meanwhile goes first.
                w->ui_->HideChangeEnv();
                w->showRealEnvIfAvailable(true);
                w->ui_->SetSelectedCity(info.cityName);
            });
        },
        [] { log::info("location refused."); });
}

// Does nothing without a screen or a loaded catalogue. An unsupported entry returns before `data_`
// is touched, so the earlier list stays.
void LessonSelectWindow::buildList() {
    auto* screen = ui_.get();
    if (!screen || !PData::lessonData()) return;
    std::vector<ui::LessonData*> list;
    std::string title;
    const bool b2 = Context::LicenseType() == LicenseType::B2;
    switch (Context::selectedEntry) {
        case EntryType::BasicPractice:
            list = GetBasicPracticeData();
            title = "进阶练习";
            break;
        case EntryType::K2:
            list = b2 ? GetB2K2Data() : GetK2Data();
            title = "科目二";
            break;
        case EntryType::K3:
            list = b2 ? GetB2K3Data() : GetK3Data();
            title = "科目三";
            break;
        case EntryType::AdvancedPractice:
            list = GetAdvancedPracticeData();
            title = "高阶练习";
            break;
        default: log::error("Unsupported entry type."); return;
    }
    // The catalogue lists every lesson; the learner sees those that can be played.
    std::erase_if(list, [](const ui::LessonData* e) { return !playable(e); });
    // Runs while the list still has writable pointers; `data_` holds them as const. Filtering
    // first spares the lookup for entries that are not shown.
    RefreshExp(list);
    data_.assign(list.begin(), list.end());
    screen->SetData(&data_);
    screen->SetLabel(title);
    // These two chapters are the ones for which `OnClicked` saves the last tile; lists of the
    // other chapters are not scrolled.
    if (Context::selectedChapter == Chapter::K3)
        screen->ScrollTo(LocalData::Instance().K3LastSelection());
    else if (Context::selectedChapter == Chapter::B2K2)
        screen->ScrollTo(LocalData::Instance().B2K2LastSelection());
}

std::vector<ui::LessonData*> LessonSelectWindow::GetBasicPracticeData() {
    auto list = copyOf(PData::editableLessonData()->basicPractice);
    addToBeContinuedLesson(list);
    return list;
}

std::vector<ui::LessonData*> LessonSelectWindow::GetAdvancedPracticeData() {
    auto list = copyOf(PData::editableLessonData()->advanced);
    addToBeContinuedLesson(list);
    return list;
}

// Shapes the Subject 2 list by licence and site: C2 loses the `PoDao` lesson, and any site other
// than the default one loses the tunnel and narrow-road lessons. Returns an empty list while there
// is no catalogue.
std::vector<ui::LessonData*> LessonSelectWindow::GetK2Data() {
    auto* catalogue = PData::editableLessonData();
    if (!catalogue) return {};
    auto list = copyOf(catalogue->k2);
    const LicenseType licence = Context::LicenseType();
    if (licence == LicenseType::C2) removeFirst(list, LessonType::PoDao);
    for (auto* e : list)
        if (e->lesson == LessonType::WuXiang) {
            // The title is written into the shared catalogue entry, so both cases set it;
            // otherwise a change from C2 back to C1 would keep the title for four items.
            e->title = licence == LicenseType::C1 ? "五项联考" : "四项联考";
            break;
        }
    if (!LocalData::Instance().K2SelectedRealEnv().IsDefault())
        std::erase_if(list, [](auto* e) {
            return e->lesson == LessonType::TunnelDriving || e->lesson == LessonType::NarrowRoad;
        });
    return list;
}

std::vector<ui::LessonData*> LessonSelectWindow::GetB2K2Data() {
    auto* catalogue = PData::editableLessonData();
    return catalogue ? copyOf(catalogue->B2_K2) : std::vector<ui::LessonData*>{};
}

std::vector<ui::LessonData*> LessonSelectWindow::GetK3Data() {
    auto* catalogue = PData::editableLessonData();
    if (!catalogue) return {};
    auto list = copyOf(catalogue->k3);
    // With an automatic gearbox the lesson on changing gears has no use and is left out.
    if (Context::VehicleGear() == GearType::Auto) removeFirst(list, LessonType::GearUpDown);
    return list;
}

std::vector<ui::LessonData*> LessonSelectWindow::GetB2K3Data() {
    auto* catalogue = PData::editableLessonData();
    return catalogue ? copyOf(catalogue->B2_K3) : std::vector<ui::LessonData*>{};
}

// The window owns this one entry and reuses it on every rebuild, so pointers to it from an earlier
// list stay valid as long as the window lives.
void LessonSelectWindow::addToBeContinuedLesson(std::vector<ui::LessonData*>& list) {
    if (!toBeContinued_) toBeContinued_ = std::make_unique<ui::LessonData>();
    toBeContinued_->lesson = LessonType::ToBeContinued;
    toBeContinued_->image = PData::lessonData()->toBeContinuedImage;
    list.push_back(toBeContinued_.get());
}

void LessonSelectWindow::RefreshExp(const std::vector<ui::LessonData*>& list) {
    for (auto* e : list) {
        if (e->lesson == LessonType::ToBeContinued) continue;
        // The last chosen lesson takes the recorded value, not the current one, so that its tile
        // starts from the figure before the gain that `checkGain` announces.
        e->exp = e->lesson == Context::selectedLesson.lesson ? Context::selectedLesson.proficiency
                                                             : proficiencyOf(e->lesson);
        log::info("{} exp {}", enumName(e->lesson), e->exp);
    }
}

// True only for Subject 2, with a known city whose catalogue record has a Subject 2 site. For
// `Chapter::K3` the answer is always false, so no banner appears there.
bool LessonSelectWindow::isHaveRealEnv(Chapter chapter) {
    if (chapter == Chapter::K3) return false;
    const auto* cities = PData::allRealEnvCities();
    const auto city = LocalData::Instance().GetSelectedCity();
    if (!cities || city.id <= 0) return false;
    if (chapter != Chapter::K2) {
        log::error("Not supported chapter.");
        return false;
    }
    const auto* info = cities->GetCityInfo(city.id);
    return info && info->k2EnvData.isSet();
}

void LessonSelectWindow::showRealEnvIfAvailable(bool anim) {
    const Chapter chapter = Context::selectedChapter;
    if ((chapter != Chapter::K2 && chapter != Chapter::K3) || !isHaveRealEnv(chapter) || !ui_) return;
    auto& settings = LocalData::Instance();
    auto site = chapter == Chapter::K3 ? settings.K3SelectedRealEnv() : settings.K2SelectedRealEnv();
    std::optional<std::string> cityName;
    if (!site.cityName.empty()) cityName = site.cityName;
    // The banner depends on the site in use: on the default site it offers a switch to the
    // selected city's site, and on any other site it offers to change it.
    if (!site.IsDefault())
        ui_->ShowChangeEnv(cityName, site.envName, ui::Attitude::Negative, "更改场地", anim);
    else
        ui_->ShowChangeEnv(cityName, site.envName, ui::Attitude::Positive,
                           "切换到" + settings.GetSelectedCity().name + "考场", anim);
}

void LessonSelectWindow::onCitySelected(const std::string& cityName, std::int32_t cityCode) {
    // Saved first, since `showRealEnvIfAvailable` looks up the site by the saved city. The choice
    // is kept even when the screen is gone.
    LocalData::Instance().SetSelectedCity({cityName, cityCode});
    if (!ui_) return;
    ui_->HideChangeEnv();
    showRealEnvIfAvailable(true);
    ui_->SetSelectedCity(cityName);
}

void LessonSelectWindow::OnClicked(ui::LessonSelectButton button, std::int32_t index) {
    log::info("Clicked: {} {}", enumName(button), index);
    playClick(ClickAudio::Type::Main);
    switch (button) {
        case ui::LessonSelectButton::ChangeEnv: {
            // The sites of the selected city for the chosen subject.
            const auto* cities = PData::allRealEnvCities();
            const auto* info = cities ? cities->GetCityInfo(LocalData::Instance().GetSelectedCity().id) : nullptr;
            // With no catalogue of cities, or a city missing from it, the click has no effect.
            if (!info) break;
            uiManager().SwitchTo(WindowType::RealEnvSelect,
                                 Context::selectedChapter == Chapter::K3 ? info->k3EnvData : info->k2EnvData);
            break;
        }
        case ui::LessonSelectButton::ReturnButton: uiManager().SwitchTo(WindowType::MainWindow); break;
        case ui::LessonSelectButton::Lesson: {
            // `index` counts within `data_`, the list as shown after filtering, not within the
            // catalogue. The other buttons ignore it, which is why `Update` can pass -1.
            if (index < 0 || static_cast<std::size_t>(index) >= data_.size()) return;
            selectedLesson_ = data_[static_cast<std::size_t>(index)];
            const LessonType lesson = selectedLesson_->lesson;
            // The tile of lessons to come leads nowhere, so the other tiles stay live.
            if (lesson == LessonType::ToBeContinued) {
                if (ui_) ui_->ClearClicked();
                return;
            }
            // Records the proficiency before the lesson as the baseline for `checkGain`. The tile
            // of lessons to come has returned above, so `Context` never receives a pointer to the
            // entry that this window owns.
            Context::selectedLesson.Set(lesson, selectedLesson_->title, 0, selectedLesson_->scene,
                                        proficiencyOf(lesson));
            Context::selectedLessonData = selectedLesson_;
            DoOnClicked();
            if (Context::selectedChapter == Chapter::K3) LocalData::Instance().SetK3LastSelection(lesson);
            if (Context::selectedChapter == Chapter::B2K2) LocalData::Instance().SetB2K2LastSelection(lesson);
            break;
        }
        default: break;
    }
}

// Lessons with a fixed mode set it and load their scene at once; so does the advanced chapter,
// with the mode left `Invalid`. The switch comes first, so a fixed-mode lesson keeps its mode in
// the advanced chapter too. The rest go to the mode choice.
void LessonSelectWindow::DoOnClicked() {
    if (!selectedLesson_) return;
    Handle<ui::LessonSelectUI> screen(ui_);
    // Holds a handle to the screen instead of `this`, so calling it after the screen has gone does
    // nothing.
    auto rearm = [screen] {
        if (auto* s = screen.get()) s->ClearClicked();
    };
    switch (selectedLesson_->lesson) {
        case LessonType::WuXiang:
        case LessonType::LightSimulate:
        case LessonType::K3Exam:
            Context::selectedMode = LessonMode::Exam;
            ModeSelectWindow::LoadScene(selectedLesson_->scene, uiManager(), rearm);
            return;
        case LessonType::DaoChePrinciple:
            Context::selectedMode = LessonMode::Education;
            ModeSelectWindow::LoadScene(selectedLesson_->scene, uiManager(), rearm);
            return;
        default: break;
    }
    if (Context::selectedChapter == Chapter::AdvancedPractice) {
        Context::selectedMode = LessonMode::Invalid;
        ModeSelectWindow::LoadScene(selectedLesson_->scene, uiManager(), rearm);
        return;
    }
    uiManager().SwitchTo(WindowType::ModeSelect);
}

void LessonSelectWindow::Update() {
    if (!uiManager().backPressed()) return;
    // Back closes the open city picker first, then leaves the list.
    if (auto* screen = ui_.get(); screen && screen->citySelectView()) {
        screen->citySelectView()->close();
        return;
    }
    OnClicked(ui::LessonSelectButton::ReturnButton, -1);
}

void LessonSelectWindow::OnHide() {
    if (auto* screen = ui_.get()) screen->OnHide();
    // Data that arrives while the window is hidden must not build its list; the next `OnShow`
    // builds it or waits again.
    PData::OnLessonDataLoaded = nullptr;
}

void LessonSelectWindow::Release() {
    if (auto* screen = ui_.get()) screen->Release();
    // From here on the tests of `ui_` in the other methods fail, so late calls find no screen to
    // act on.
    ui_.reset();
    LobbyWindow::Release();
}

}  // namespace vesk::lobby
