/*
 * Turns a finished run into score, texts and buttons, hands them to the LessonFinishUI root and
 * then updates the learner's proficiency. Init has to come before OnShow, since it stores the view
 * and connects its button callback. Taps return through OnButtonClicked, which steers the current
 * lesson. The view and the lesson may each be absent, so their uses are guarded.
 */
#include "lessons/framework/results/lesson_finish_window.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/audio/click_audio.h"
#include "foundation/audio/exam_audio.h"
#include "foundation/audio/start_end_audio.h"
#include "foundation/audio/turn_light_sound.h"
#include "foundation/data/context.h"
#include "foundation/data/pdata.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/framework/lesson_utils.h"
#include "lessons/framework/results/result_rules.h"
#include "lessons/framework/steps/k3_steps.h"
#include "services/services.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

namespace {
constexpr const char* kDefaultCar = "默认车辆";

// Falls back to the default name when there is no vehicle data or no entry for the current id.
std::string carName() {
    auto* vehicles = PData::vehicleData();
    auto* item = vehicles ? vehicles->GetDataItem(Context::VehicleId()) : nullptr;
    return item ? item->name : std::string(kDefaultCar);
}
}  // namespace

LessonFinishWindow::LessonFinishWindow(LessonUIManager& manager) : LessonWindow(WindowType::LessonFinish, manager) {}

void LessonFinishWindow::Init() {
    LessonWindow::Init();
    // A root of another type gives null here, and the window then works without a view.
    auto* view = dynamic_cast<LessonFinishUI*>(root());
    ui_ = Handle<ui::Element>(view);
    if (view) view->buttonCallback = [this](LessonFinishElementType element) { OnButtonClicked(element); };
}

LessonFinishUI* LessonFinishWindow::ui() const {
    // The static_cast holds because Init stores nothing but a LessonFinishUI in this handle.
    return static_cast<LessonFinishUI*>(ui_.get());
}

Lesson* LessonFinishWindow::lesson() const {
    return uiManager().currentLesson();
}

void LessonFinishWindow::OnShow(const std::any& parameters) {
    LessonWindow::OnShow(parameters);
    TurnLightSound::NonNullStop();
    if (auto* car = Context::vehicle.get())
        if (auto* controller = car->controller()) {
            // Takes off whatever throttle the run ended with and brings the engine pitch down to
            // idle.
            controller->gas(0);
            controller->ForceToIdlePitch();
        }
    auto* view = ui();
    auto* current = lesson();
    // Set on each show because the controller belongs to the current lesson; without a lesson the
    // view gets null and drags move nothing.
    if (view) view->SetCameraController(current ? current->cameraController.get() : nullptr);
    for (auto& slot : bottomButtonInfo_) slot.Reset();

    // The pointer form of any_cast returns null for another type instead of throwing. The next
    // line also rejects an empty run pointer, a missing lesson and a missing view.
    const auto* run = std::any_cast<ExamDataPtr>(&parameters);
    bool shown = run && *run && current && view;
    int score = shown ? (*run)->currentPoint : 0;
    if (shown) {
        examData_ = *run;
        // The score is noted for the rating before the page is filled.
        if (auto* services = services::Services::main()) services->rating().SetLastLessonScore(score);
        bottomButtonInfo_ =
            ResultRules::Buttons(score, Context::selectedLesson.lesson, Context::selectedChapter, current->mode);
        bool isSuccess = LessonUtils::IsSuccess(Context::selectedChapter, current->mode, score);
        basicInfo_.title = ResultRules::Title(current->mode, score);
        basicInfo_.lesson = Context::selectedLesson.name;
        basicInfo_.fenshu = fmt::format("{}分", score);
        basicInfo_.mode = ResultRules::ModeText(Context::selectedMode);
        basicInfo_.car = carName();
        // The view receives its own copy of the shared pointer, while examData_ keeps the run for
        // this window.
        view->SetInfo(Context::selectedMode, isSuccess, basicInfo_, bottomButtonInfo_, examData_);
    }
    // Must follow SetInfo, which decides the page that Show displays. Without a valid run it shows
    // the page chosen earlier.
    if (view) view->Show();
    // After the page: a save that fails must not keep the learner from the result.
    if (shown) updateProficiency(score);
}

// Reads the stored value, lets ResultRules work out the next one and writes only if there is one.
// Reading and writing are both inside the try, so a std::exception from either is logged and goes
// no further.
void LessonFinishWindow::updateProficiency(int score) {
    auto* services = services::Services::main();
    if (!services) return;
    auto lessonId = static_cast<std::uint16_t>(Context::selectedLesson.lesson);
    auto licence = Context::LicenseType();
    try {
        auto& user = services->userData;
        auto next = ResultRules::ProficiencyAfter(Context::selectedMode, score, user.GetProficiency(licence, lessonId));
        if (next) user.SetProficiency(licence, lessonId, *next);
    } catch (const std::exception& e) {
        log::error("proficiency not saved: {}", e.what());
    }
}

void LessonFinishWindow::OnButtonClicked(LessonFinishElementType element) {
    if (auto* click = ClickAudio::Instance()) click->Play(ClickAudio::Type::Main);
    // Fetched once, before the cases below switch windows, so that the same lesson is used
    // throughout.
    auto* current = lesson();
    auto stopExamAudio = [] {
        if (auto* audio = ExamAudio::Instance()) audio->Stop();
    };
    switch (element) {
        case LessonFinishElementType::Exit:
        // Both choices just leave the lesson; nothing here opens the next one.
        case LessonFinishElementType::NextEducation:
            if (current) current->Exit();
            break;
        case LessonFinishElementType::PlayAgain:
            // The pages are reset first, then the main window comes up, and then the lesson starts
            // again.
            ReStart(nullptr);
            uiManager().SwitchTo(WindowType::MainWindow);
            if (current) current->ReStart();
            stopExamAudio();
            break;
        case LessonFinishElementType::StartExam:
            ReStart(nullptr);
            // The mode changes before the window and the lesson switch, so code that reads Context
            // during those calls sees the new one.
            Context::selectedMode = LessonMode::Exam;
            uiManager().SwitchTo(WindowType::MainWindow);
            if (current) current->SwitchToExam();
            stopExamAudio();
            break;
        case LessonFinishElementType::StartExercise:
            ReStart(nullptr);
            Context::selectedMode = LessonMode::Exercise;
            uiManager().SwitchTo(WindowType::MainWindow);
            if (current) current->SwitchToExercise();
            stopExamAudio();
            break;
        case LessonFinishElementType::Continue:
            // The run goes on, so neither the pages nor the selected mode are reset here.
            if (current) current->Continue();
            break;
        default: log::error("unprocessed element: {}", static_cast<int>(element)); break;
    }
}

void LessonFinishWindow::OnHide() {
    LessonWindow::OnHide();
    if (auto* audio = ExamAudio::Instance()) audio->Stop();
    if (auto* audio = StartEndAudio::Instance()) audio->Stop();
    K3Steps::Hide();
}

void LessonFinishWindow::ReStart(const std::shared_ptr<UIConfig>& uiConfig) {
    LessonWindow::ReStart(uiConfig);
    if (auto* view = ui()) view->ReStart();
}

void LessonFinishWindow::Release() {
    // The view is released while ui_ can still reach it, and before the base class releases its
    // part.
    if (auto* view = ui()) view->Release();
    ui_.reset();
    LessonWindow::Release();
    if (examData_) examData_->Release();
    examData_.reset();
}

}  // namespace vesk
