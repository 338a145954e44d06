/*
 * Builds a question pager from three page elements that are reused in rotation, with a mode
 * switch, a hint line, a settings panel and a footer around it. The root loads the bank and hands
 * it to the pager, which fills its pages with the previous, current and next question. Pointer
 * moves shift all three pages together through their inline translate, which is the one record of
 * where a page stands. On release one page is chosen to slide to the middle; when it rests, the
 * page roles rotate and the freed page gets the next neighbour. Sizes are read in Init, not in the
 * constructors.
 */
#include "lightsim/theory/k1k4_view.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/ui/layout_document.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"
#include "foundation/ui/selectors.h"
#include "services/services.h"

namespace vesk::lightsim::k1k4 {

namespace {
constexpr const char* kFirstPageHint = "已经是第一页了";
constexpr const char* kLastPageHint = "已经是最后一页了";
constexpr const char* kBankKey = "k1data";

ui::Element& named(ui::Element& parent, std::string_view name, std::string_view uss) {
    auto& e = parent.make<ui::Element>();
    e.setName(std::string(name));
    e.addClass(uss);
    return e;
}

/// Whether a move lies within 45 degrees of the horizontal.
bool isHorizontal(Vec2 from, Vec2 to) {
    // After abs the angle lies between 0 and 180 degrees, so left and right are treated alike. A
    // move of (-10, 3) gives about 163 degrees and is horizontal; (3, 10) gives about 73 and is
    // not.
    Vec2 d = to - from;
    if (glm::length(d) == 0) return true;
    float angle = std::abs(glm::degrees(std::atan2(d.y, d.x)));
    angle = std::fmod(angle, 360.0f);
    return angle < 45 || angle > 315 || (angle > 135 && angle < 225);
}
}  // namespace

// --- Hint line ---

Message::Message() : ElementBase(true, false, "Message") {
    setName("Message");
    addClass("Message");
    // Ignored here and on both children, so that the hint lying over the pages does not take
    // presses meant for them.
    setPickingMode(ui::PickingMode::Ignore);
    content_ = &named(*this, "Content", "MessageContent");
    content_->setPickingMode(ui::PickingMode::Ignore);
    label_ = &content_->make<ui::Label>();
    label_->setName("Label");
    label_->addClass("MessageLabel");
    label_->setPickingMode(ui::PickingMode::Ignore);
}

void Message::Init() {
    ElementBase::Init();
    // The style gives milliseconds and the field holds seconds: 300 becomes 0.3. With no entry or
    // several, the default of 1 s stays.
    const auto& times = content_->targetStyle().times(ui::StyleProperty::TransitionDuration);
    if (times.size() == 1) fadeOutDuration_ = times[0] / 1000.0f;
    // Comes after the fade time is read, because showing() uses it for its second timer. The
    // exchange clears the flag, so a waiting hint is shown once.
    if (std::exchange(pending_, false)) showing();
}

// The text is set at once, but before Init the display itself has to wait. Of several calls made
// before Init, the last text is the one shown.
void Message::Show(std::string text) {
    label_->setText(std::move(text));
    if (!IsInited()) {
        pending_ = true;
        return;
    }
    showing();
}

void Message::showing() {
    // Timers of an earlier hint would cut the new one short. A drag held against an end calls this
    // again and again, so the hint's time runs from the latest call.
    for (auto* h : {hider1_.get(), hider2_.get()})
        if (h) h->stop();
    setStyle("display", "flex");
    content_->addClass("MessageContentShow");
    hider1_ = schedule([this] { Hide(); }, Config::MessageShowTime);
    // Hide starts the fade by dropping the class, and this second timer takes the element out of
    // the layout once the fade is over. With a fade of 0.3 s it fires at 1000 + 300 = 1300 ms.
    hider2_ = schedule(
        [this] {
            setStyle("display", "none");
            log::info("Show false");
        },
        Config::MessageShowTime + std::round(fadeOutDuration_ * 1000));
}

void Message::Hide() {
    content_->removeClass("MessageContentShow");
}

// --- Mode switch ---

ModeButton::ModeButton(K1K4Mode mode) : ElementBase(true, false, "ModeButton") {
    setName("ModeBtn");
    addClass("ModeButton");
    for (auto [slot, name, text, m] : {std::tuple{&exam_, "Exam", "做题", K1K4Mode::Exam},
                                       std::tuple{&recite_, "Recite", "背题", K1K4Mode::Recite}}) {
        *slot = &make<ui::Label>(text);
        (*slot)->setName(name);
        (*slot)->addClass("ModeButtonItem");
        // A plain copy, since a lambda cannot capture a structured binding before C++20.
        const K1K4Mode chosen = m;
        clicks_ += (*slot)->on(ui::PointerEventType::Click, [this, chosen](ui::PointerEvent&) {
            SetMode(chosen);
            invokeSlot(OnModeChanged, chosen);
        });
    }
    SetMode(mode);
}

// Changes the highlight and does not call OnModeChanged; that is left to the click handler, so
// setting the mode from code sends nothing back to the owner.
void ModeButton::SetMode(K1K4Mode mode) {
    exam_->enableClass("ModeButtonItemSelected", mode == K1K4Mode::Exam);
    recite_->enableClass("ModeButtonItemSelected", mode == K1K4Mode::Recite);
}

// --- Settings ---

Setting::Setting() : ElementBase(true, false, "Setting") {
    setName("Setting");
    addClass("Setting");
    mask_ = &named(*this, "Mask", "SettingMask");
    content_ = &named(*this, "Content", "SettingContent");
    slideToggle_ = &content_->make<ui::SlideToggle>("答对自动跳到下一题");
    slideToggle_->setName("SlideToggle");
    // A tap beside the panel closes it; the switch on it stays a switch.
    click_ = on(ui::PointerEventType::Click, [this](ui::PointerEvent& e) {
        if (!e.target || !content_->contains(*e.target)) AnimHide();
    });
}

void Setting::Init() {
    ElementBase::Init();
    // The panel starts pushed down by its own height and slides up from there: 400 units high, it
    // goes from 400px to 0px. The height is kept as the target for AnimHide.
    contentHeight_ = content_->layout().height;
    y_ = contentHeight_;
    content_->setStyle("translate", fmt::format("0px {}px", y_));
    AnimShow();
}

// Two slides at once would both write y_ and the translate, so slideTo calls this before it starts
// another.
void Setting::KillAnimation() {
    if (auto* a = showAnimation_.get()) a->stop();
    showAnimation_.reset();
}

void Setting::slideTo(float y, bool hideAtEnd) {
    KillAnimation();
    // Starting from the current y_ avoids a jump when the direction is reversed halfway. Reopened
    // at 150, the panel slides from 150 to 0, still in SlideMs.
    const float from = y_;
    auto handle = content_->animate<float>(
        from, y, SlideMs,
        [this](const float& v) {
            y_ = v;
            content_->setStyle("translate", fmt::format("0px {}px", v));
        },
        ui::TimingFunction::OutQuad);
    // The element leaves the layout when the slide ends; done earlier, the panel would vanish
    // before it had moved.
    if (hideAtEnd)
        if (auto* a = handle.get()) a->onCompleted([this] { setStyle("display", "none"); });
    showAnimation_ = handle;
}

void Setting::AnimShow() {
    if (!IsInited()) return;
    setStyle("display", "flex");
    slideTo(0, false);
    mask_->addClass("SettingMaskShow");
    // Set as the slide begins, so shown() tells where the panel is heading, not whether it has
    // arrived.
    shown_ = true;
}

void Setting::AnimHide() {
    if (!IsInited()) return;
    slideTo(contentHeight_, true);
    mask_->removeClass("SettingMaskShow");
    shown_ = false;
}

// --- Pager ---

K1K4PageView::K1K4PageView() : ElementBase(false, false, "K1K4PageView") {
    setName("Page");
    addClass("PageRoot");
    curAnswers_.reserve(4);
    PageContent** pages[] = {&pageLeft_, &pageCenter_, &pageRight_};
    for (int i = 0; i < 3; ++i) {
        auto& page = make<PageContent>(answerRecord_);
        page.setName(fmt::format("PageContent{}", i + 1));
        // The callback carries the page itself rather than its role, because the roles rotate with
        // each turn. OnChoiceClicked compares it with the page that is in the centre at the moment
        // of the click.
        page.choiceClickCallback = [this, p = &page](int index) { OnChoiceClicked(*p, index); };
        *pages[i] = &page;
    }
    // Needs all three page pointers set, since SetMode goes through them without a null check.
    SetMode(K1K4Mode::Exam);
    auto& header = named(*this, "Header", "Header");
    modeButton_ = &header.make<ModeButton>(K1K4Mode::Exam);
    modeButton_->OnModeChanged = [this](K1K4Mode m) { SetMode(m); };
    auto& side = named(header, "HeaderSideBtnContainer", "HeaderSideBtnContainer");
    side.setPickingMode(ui::PickingMode::Ignore);
    named(side, "Return", "ReturnBtn");
    auto& settingButton = named(side, "Setting", "SettingBtn");
    clicks_ += settingButton.on(ui::PointerEventType::Click, [this](ui::PointerEvent&) { ShowSetting(); });
    footer_ = &make<K1K4PageViewFooter>();
    SetFooterIndex();
}

K1K4PageView::~K1K4PageView() = default;

void K1K4PageView::SetData(std::shared_ptr<const K1K4Data> data) {
    data_ = std::move(data);
    if (!loaded()) return;  // an empty bank counts as none
    // Keeps the position if the new bank is long enough; index 9 in a bank of 5 becomes 4. The
    // check above is needed first, as clamp must not get an upper bound of -1.
    dataIndex_ = std::clamp(dataIndex_, 0, count() - 1);
    for (int page : {-1, 0, 1}) FillPage(page);
    SetFooterIndex();
    footer_->SetCorrectWrongCount(correctCount_, wrongCount_);
}

void K1K4PageView::SetMode(K1K4Mode mode) {
    mode_ = mode;
    for (auto* p : {pageLeft_, pageCenter_, pageRight_}) p->SetMode(mode);
}

// Takes an offset from dataIndex_: -1, 0 or 1 for left, centre and right. A neighbour beyond
// either end is skipped and its page keeps what it held: at index 4 of 5, offset 1 gives 5 and
// nothing is filled.
void K1K4PageView::FillPage(int page) {
    if (!loaded()) return;
    const int index = dataIndex_ + page;
    if (index < 0 || index >= count()) return;
    PageContent* target = page < 0 ? pageLeft_ : page > 0 ? pageRight_ : pageCenter_;
    target->SetData(data_->data[static_cast<std::size_t>(index)], index);
}

void K1K4PageView::SetFooterIndex() {
    if (loaded()) footer_->SetIndex(dataIndex_, count());
}

void K1K4PageView::Init() {
    ElementBase::Init();
    // Half of this width later decides which page counts as being in the middle. At a width of 360
    // the neighbours wait at -360 and 360.
    pageWidth_ = pageCenter_->layout().width;
    pageLeft_->setStyle("translate", fmt::format("{}px 0px", -pageWidth_));
    pageRight_->setStyle("translate", fmt::format("{}px 0px", pageWidth_));
}

void K1K4PageView::OnAttachToPanel() {
    ElementBase::OnAttachToPanel();
    // Seen on the way down, so that a swipe that starts on a choice still turns the page.
    pointerHandlers_ +=
        on(ui::PointerEventType::Down, [this](ui::PointerEvent& e) { onDown(e); }, ui::Phase::TrickleDown);
    pointerHandlers_ +=
        on(ui::PointerEventType::Move, [this](ui::PointerEvent& e) { onMove(e); }, ui::Phase::TrickleDown);
    pointerHandlers_ += on(ui::PointerEventType::Up, [this](ui::PointerEvent& e) { onUp(e); }, ui::Phase::TrickleDown);
    // A cancelled press ends like a release, so the pages do not stay stuck between two positions.
    pointerHandlers_ +=
        on(ui::PointerEventType::Cancel, [this](ui::PointerEvent& e) { onUp(e); }, ui::Phase::TrickleDown);
}

void K1K4PageView::OnDetachFromPanel() {
    ElementBase::OnDetachFromPanel();
    // Attaching adds the handlers again, so keeping the old ones would handle each event twice
    // after a return to the panel.
    pointerHandlers_.clear();
}

void K1K4PageView::showMessage(std::string text) {
    if (!message_) message_ = &make<Message>();
    message_->Show(std::move(text));
}

void K1K4PageView::ShowSetting() {
    if (!setting_) {
        setting_ = &make<Setting>();
        return;  // it slides in once laid out
    }
    setting_->AnimShow();
}

// Reads the inline translate, not the layout, so a page must be moved through that style for the
// drag code to see it. A page without one counts as being at 0, as the centre page does before its
// first move.
float K1K4PageView::x(const PageContent* page) {
    auto t = page->inlineStyle(ui::StyleProperty::Translate);
    if (!t) return 0;
    if (auto* pair = std::get_if<ui::LengthPair>(&*t)) return pair->x.value;
    return 0;
}

void K1K4PageView::DeltaPage(float delta) {
    for (auto* p : {pageCenter_, pageLeft_, pageRight_})
        p->setStyle("translate", fmt::format("{}px 0px", x(p) + delta));
}

void K1K4PageView::onDown(ui::PointerEvent& e) {
    pageVelocity_ = 0;
    // Set before the animation is stopped: should the stop complete it, OnMoveFinished returns at
    // once. The pages stay where the press caught them, and the release settles them by position
    // or by a new fling.
    isPointerDown_ = true;
    touchPos_ = lastPos_ = e.localPosition();
    lastMoveMs_ = e.timeMs;
    isChecked_ = ignoreMove_ = false;
    if (auto* a = animation_.get()) a->stop();
    animation_.reset();
}

void K1K4PageView::onMove(ui::PointerEvent& e) {
    if (!isPointerDown_ || !loaded()) return;
    // In the pager's own units, which a portrait screen shown in a landscape window scales.
    const Vec2 at = e.localPosition();
    const Vec2 step = at - lastPos_;
    lastPos_ = at;
    if (!isChecked_) {
        const Vec2 d = at - touchPos_;
        // Squared lengths are compared: a move of (6, 5) gives 61 against 64 and waits, (7, 5)
        // gives 74 and decides. The direction is decided once per press, so a vertical start never
        // turns into a page drag.
        if (glm::dot(d, d) <= Config::DragStart * Config::DragStart) return;
        isChecked_ = true;
        ignoreMove_ = !isHorizontal(touchPos_, at);
        // A page drag is no press on a choice, and it follows the finger off the screen's edge.
        if (!ignoreMove_) {
            if (auto* p = panel()) p->cancelClick(e.pointerId);
            capturePointer(e.pointerId);
        }
    }
    if (ignoreMove_) return;
    const double dtMs = e.timeMs - lastMoveMs_;
    lastMoveMs_ = e.timeMs;
    // A move with no time between it and the last keeps the speed it had.
    if (dtMs > 0) pageVelocity_ = static_cast<float>(step.x / (dtMs / 1000.0));
    float delta = step.x;
    const float cx = x(pageCenter_);
    // On the first page the step is replaced by what brings the centre page back to 0. At rest
    // with a step of 5, delta becomes 0 and the hint shows instead. The last page mirrors this.
    if (isFirstPage() && cx >= 0 && cx + delta > 0) {
        showMessage(kFirstPageHint);
        delta = -cx;
    }
    if (isLastPage() && cx <= 0 && cx + delta < 0) {
        showMessage(kLastPageHint);
        delta = -cx;
    }
    DeltaPage(delta);
}

void K1K4PageView::onUp(ui::PointerEvent& e) {
    // Comes before the early return, so that capture does not outlive the press.
    if (hasPointerCapture(e.pointerId)) releasePointer(e.pointerId);
    if (!isPointerDown_) return;
    // Must be cleared before AutoMovePage, because OnMoveFinished does nothing while a pointer is
    // down. A plain tap takes this path too and finds the centre page already at 0.
    isPointerDown_ = false;
    if (!loaded()) return;
    AutoMovePage();
}

void K1K4PageView::AutoMovePage() {
    PageContent* target = nullptr;
    // A fast release goes by direction, a slow one by position. At a width of 360 with the centre
    // at -200, the right page stands at 160, less than 180, and is chosen.
    if (std::abs(pageVelocity_) > Config::PageChangeVelocity) {
        if (pageVelocity_ > 0 && !isFirstPage())
            target = pageLeft_;
        else if (pageVelocity_ < 0 && !isLastPage())
            target = pageRight_;
    } else {
        for (auto* p : {pageCenter_, pageLeft_, pageRight_})
            if (std::abs(x(p)) < pageWidth_ / 2) {
                target = p;
                break;
            }
    }
    // A fling against either end, or no page near the middle: back to the page in the centre.
    if (!target) target = pageCenter_;
    const float p = x(target);
    if (p == 0) {
        OnMoveFinished();
        return;
    }
    preValue_ = 0;
    // A page 160 units away takes 160 / 2 = 80 ms.
    const double duration = std::ceil(std::abs(p) / Config::PageAnimSpeed);
    animation_ = animate<float>(
        0.0f, -p, duration,
        [this](const float& v) {
            // The animation reports the distance from its start, while DeltaPage adds to the
            // present position, so the difference is passed: values 50 and 90 move the pages by 50
            // and then 40. This is why preValue_ is zeroed before each slide.
            DeltaPage(v - preValue_);
            preValue_ = v;
        },
        ui::TimingFunction::OutQuad);
    if (auto* a = animation_.get()) a->onCompleted([this] { OnMoveFinished(); });
}

void K1K4PageView::placePages() {
    pageLeft_->setStyle("translate", fmt::format("{}px 0px", -pageWidth_));
    pageCenter_->setStyle("translate", "0px 0px");
    pageRight_->setStyle("translate", fmt::format("{}px 0px", pageWidth_));
}

void K1K4PageView::OnMoveFinished() {
    if (isPointerDown_) return;
    log::info("Move Finished.");
    const int before = dataIndex_;
    // With pages A, B, C and index 5, a turn to the left makes the order C, A, B and the index 4.
    // A and B already hold the right questions, so just C is filled, with question 3.
    if (std::abs(x(pageLeft_)) < pageWidth_ / 2) {
        dataIndex_ = std::max(0, dataIndex_ - 1);
        log::info("Index -1");
        // Done before the roles rotate, while pageCenter_ is still the page being left.
        pageCenter_->ScrollToTop();
        auto* oldLeft = pageLeft_;
        pageLeft_ = pageRight_;
        pageRight_ = pageCenter_;
        pageCenter_ = oldLeft;
        FillPage(-1);
    } else if (std::abs(x(pageRight_)) < pageWidth_ / 2) {
        dataIndex_ = std::min(count() - 1, dataIndex_ + 1);
        log::info("Index +1");
        pageCenter_->ScrollToTop();
        auto* oldRight = pageRight_;
        pageRight_ = pageLeft_;
        pageLeft_ = pageCenter_;
        pageCenter_ = oldRight;
        FillPage(1);
    }
    SetFooterIndex();
    // Choices pressed on a page left behind do not join the next question's answer.
    if (dataIndex_ != before) curAnswers_.clear();
    // Runs after the rotation, so the recycled page jumps to its new side: after a turn to the
    // left it goes from twice the width to minus the width.
    placePages();
}

void K1K4PageView::OnChoiceClicked(PageContent& page, int index) {
    log::info("OnChoiceClicked {}", index);
    // Only the page in the centre answers; one sliding in or out does not.
    if (&page != pageCenter_ || !loaded()) return;
    curAnswers_.push_back(index);
    // Every other type is finished by its first tap; for this one the tapped indices gather in
    // curAnswers_.
    if (data_->data[static_cast<std::size_t>(dataIndex_)].questionType != QuestionTypes::MultipleChoice)
        OnAnswerFinished();
}

// Expects a loaded bank, which OnChoiceClicked has checked. The current answers are judged and
// recorded before they are cleared, and the page is given the recorded entry.
void K1K4PageView::OnAnswerFinished() {
    const auto& item = data_->data[static_cast<std::size_t>(dataIndex_)];
    if (Utils::CheckSingleAnswerCorrect(item.answers, curAnswers_))
        ++correctCount_;
    else
        ++wrongCount_;
    answerRecord_.Add(dataIndex_, curAnswers_);
    pageCenter_->SetUserAnswer(answerRecord_.Get(dataIndex_));
    curAnswers_.clear();
    footer_->SetCorrectWrongCount(correctCount_, wrongCount_);
}

// --- Root ---

K1K4View::K1K4View() : ElementBase(true, false, "K1K4View") {
    addClass("K1K4Root");
    pageView_ = &make<K1K4PageView>();
    // A failed load does not stop the screen from opening: data_ stays null, the pager counts as
    // not loaded and drags do nothing.
    try {
        data_ = assets::AssetStore::main().load<K1K4Data>(kBankKey);
    } catch (const std::exception& e) {
        log::error("{}", e.what());  // the pages stay empty
    }
    if (data_) pageView_->SetData(data_);
}

void K1K4View::Init() {
    ElementBase::Init();
    auto* services = services::Services::main();
    auto* panel = this->panel();
    // Without services or a panel no spacers are made and navigationBarHeight_ keeps its default
    // of 96.
    if (!services || !panel) return;
    auto& host = services->host();
    const int navigationBar = host.navigationBarHeight();
    log::info("Navigation bar screen height is: {}", navigationBar);
    const auto spacers = systemBarSpacers(panel->screenSize(), panel->size(), host.safeArea(), navigationBar);
    auto spacer = [](const char* name, float height) {
        auto e = std::make_unique<ui::Element>();
        e->setName(name);
        e->setStyle(ui::StyleProperty::Height, ui::Length::px(height));
        // Keeps the spacer at its full height when the pages ask for more room than there is.
        e->setStyle(ui::StyleProperty::FlexShrink, 0.0f);
        return e;
    };
    if (spacers.statusBar > 0) insert(0, spacer("StatusBarDummy", spacers.statusBar));
    navigationBarHeight_ = spacers.navigationBar;
    if (navigationBarHeight_ > 0) add(spacer("NavigationBarDummy", navigationBarHeight_));
}

SystemBarSpacers systemBarSpacers(Vec2 screenPixels, Vec2 panelSize, host::SafeArea safeArea, int navigationBarPixels) {
    SystemBarSpacers out;
    const float safeWidth = screenPixels.x - safeArea.left - safeArea.right;
    const float safeHeight = screenPixels.y - safeArea.top - safeArea.bottom;
    // Comparing long sides gives the same result in either orientation: 1080 x 2400 with a top
    // inset of 90 gives 2400 - 2310 = 90, as does 2400 x 1080 with 90 on the left.
    out.statusBar = std::max(0.0f, std::max(screenPixels.x, screenPixels.y) - std::max(safeWidth, safeHeight));
    // 126 pixels on a screen 1080 wide with a panel of 720 units become 84. A width of zero leaves
    // the height at 0 and avoids the division.
    if (screenPixels.x > 0) out.navigationBar = static_cast<float>(navigationBarPixels) * panelSize.x / screenPixels.x;
    return out;
}

void registerTheoryElements() {
    ui::ElementFactory::main().add<K1K4View>("K1K4View");
}

}  // namespace vesk::lightsim::k1k4
