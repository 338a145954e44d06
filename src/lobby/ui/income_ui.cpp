/*
 * Builds the income screen and fills it from the agent's stored record, and also defines the small
 * top-bar entry buttons. Refresh starts a coroutine that reads the record and hands its two month
 * series to SetIncome and SetScanTimes. Both setters split off the running month for a large label
 * and pass the remaining months to an InComeList, which shows them reversed. An empty series
 * leaves the old figures standing, so a read without data does not blank the screen.
 */
#include "lobby/ui/income_ui.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>

#include "engine/core/clock.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "foundation/audio/click_audio.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/ui/plain_elements.h"
#include "services/services.h"

namespace vesk::ui {

namespace {

constexpr std::uint32_t kFenPerYuan = 100;
constexpr std::uint32_t kFenPerJiao = 10;

Element& box(Element& parent, const char* name, const char* uss) {
    auto& e = parent.make<Element>();
    e.setName(name);
    e.addClass(uss);
    return e;
}

Label& label(Element& parent, const char* name, const char* uss, std::string text) {
    auto& l = parent.make<Label>(std::move(text));
    l.setName(name);
    if (*uss) l.addClass(uss);
    return l;
}

/// Takes this month's entry off the end of `months`: the last one, while its month has not ended.
std::uint32_t takeThisMonth(services::MonthCounts& months) {
    // Only the last entry is examined, so the series has to run from oldest to newest. Once the
    // clock reaches that entry's time it counts as a past month: the result is 0 and the entry
    // stays in for the list of earlier months.
    if (months.empty() || Clock::main().wallNow() >= months.back().first) return 0;
    auto value = months.back().second;
    // Removing the entry keeps the running month from appearing both in the large label and in the
    // list.
    months.pop_back();
    return value;
}

}  // namespace

// Works in whole numbers, so nothing is rounded. 1250 leaves a rest of 50, a multiple of ten, and
// gives "12.5"; 1205 leaves 5, and the two-digit padding gives "12.05" rather than "12.5".
std::string InComeUI::yuan(std::uint32_t fen) {
    auto whole = fen / kFenPerYuan;
    auto rest = fen % kFenPerYuan;
    if (rest == 0) return std::to_string(whole);
    if (rest % kFenPerJiao == 0) return fmt::format("{}.{}", whole, rest / kFenPerJiao);
    return fmt::format("{}.{:02}", whole, rest);
}

InComeList::InComeList(DateType type) : Element("InComeList"), dateType_(type) {
    addClass("InComeList");
    scroll_ = &make<ScrollView>();
    scroll_->addClass("InComeList_Scroll");
}

std::string InComeList::itemText(DateType type, const std::pair<services::Time, std::uint32_t>& entry) {
    // to_time_t takes only the system clock's own duration, so the entry's time is cast to it
    // first.
    auto seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(entry.first));
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 6 is written
    // "2025-07". The device's time zone decides which month a time near midnight falls in.
    auto month = fmt::format("{:04}-{:02}", local.tm_year + 1900, local.tm_mon + 1);
    if (type == DateType::Income) return fmt::format("{}: {} 元", month, InComeUI::yuan(entry.second));
    return fmt::format("{}: {}", month, entry.second);
}

// Returns before clearing when there is nothing to show, so the old rows survive. Otherwise
// income_ holds the reversed copy, and income() therefore returns the newest month first.
void InComeList::SetIncome(const services::MonthCounts& income) {
    if (income.empty()) return;
    income_.assign(income.rbegin(), income.rend());
    auto& content = scroll_->content();
    content.clear();
    for (const auto& entry : income_) {
        auto& item = content.make<Element>();
        item.addClass("InComeListItem");
        item.make<Label>(itemText(dateType_, entry)).addClass("InComeListItem_Label");
    }
}

InComeUI::InComeUI() : ElementBase(true, false, "InComeUI") {
    addClass("InCome");
    auto& header = box(*this, "HeaderContainer", "TopContainer");
    returnBtn_ = &header.make<CommonButton>();
    returnBtn_->setName("ReturnBtn");
    returnBtn_->addClass("ReturnButton");
    returnBtn_->clickCallback = [this] {
        if (auto* audio = ClickAudio::Instance()) audio->Play(ClickAudio::Type::Main);
        invokeSlot(clickCallback, Elements::ReturnBtn);
    };
    label(header, "HeaderLabel", "Slogan", "收入");

    auto& main = box(*this, "MainContainer", "MainContainer");
    // Builds one half of the screen and stores its value label and list in the members passed by
    // reference. The start text stands until the first record with data arrives.
    auto column = [&](const char* name, const char* current, const char* currentName, const char* start,
                      const char* earlier, InComeList::DateType type, Label*& currentLabel, InComeList*& list) {
        auto& sub = box(main, name, "SubContainer");
        auto& cur = box(sub, "CurMonthContainer", "CurMonthContainer");
        label(cur, "CurMonthLabel", "InComeLabel", current);
        currentLabel = &label(cur, currentName, "InComeValue", start);
        label(sub, "PreMonthLabel", "InComeLabel", earlier);
        list = &sub.make<InComeList>(type);
    };
    column("IncomeContainer", "本月收入:", "CurMonthIncomLabel", "0.0", "过往收入:", InComeList::DateType::Income,
           curMonthIncome_, preMonthIncome_);
    column("ScanTimesContainer", "本月用户新增:", "CurMonthTimesLabel", "0",
           "过往用户新增:", InComeList::DateType::ScanTimes, curMonthTimes_, preMonthTimes_);

    auto& refresh = make<AttitudeButton2>();
    refresh.setName("ConfirmBtn");
    refresh.addClass("RefreshBtn");
    refresh.SetText("刷新");
    refresh.SetAttitude(Attitude::Positive);
    // Refreshing is dealt with here and does not go through clickCallback, unlike the return
    // button.
    refresh.clickCallback = [this](int) { Refresh(); };
}

void InComeUI::Refresh() {
    routines_.start(refreshData());
}

// Leaves the screen as it is when the services or the record are missing. A field absent from the
// record becomes an empty series, which the setters ignore, so one half can update without the
// other.
Task<> InComeUI::refreshData() {
    auto* services = services::Services::main();
    if (!services) co_return;
    auto record = co_await services->userData.GetIncome();
    if (!record) co_return;
    SetIncome(record->Incom.value_or(services::MonthCounts{}));
    SetScanTimes(record->STimes.value_or(services::MonthCounts{}));
}

// Takes its own copy because takeThisMonth shortens it. If the running month is the only entry,
// the list receives an empty series and keeps its rows while the label still changes.
void InComeUI::SetIncome(services::MonthCounts income) {
    if (income.empty()) return;
    auto thisMonth = takeThisMonth(income);
    curMonthIncome_->setText(" " + yuan(thisMonth) + " 元");
    preMonthIncome_->SetIncome(income);
}

void InComeUI::SetScanTimes(services::MonthCounts times) {
    if (times.empty()) return;
    auto thisMonth = takeThisMonth(times);
    curMonthTimes_->setText(std::to_string(thisMonth));
    preMonthTimes_->SetIncome(times);
}

void InComeUI::Release() {
    ElementBase::Release();
    clickCallback = nullptr;
    // A read still waiting in refreshData would otherwise go on to write to the labels after the
    // release.
    routines_.stopAll();
}

EntryBtnView::EntryBtnView(std::string typeName, const char* uss, const char* caption) : Element(std::move(typeName)) {
    addClass(uss);
    auto& label = make<Label>(caption);
    label.setName("Label");
    // The caption takes no pointer events, so the button itself is what gets picked.
    label.setPickingMode(PickingMode::Ignore);
    connections_ += on(PointerEventType::Down, [](PointerEvent& e) { e.stopPropagation(); });
    connections_ += on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        invokeSlot(clickCallback);
    });
}

InComeBtnView::InComeBtnView() : EntryBtnView("InComeBtnView", "InComeBtn", "收入") {
    auto icon = std::make_unique<Label>("¥");
    icon->addClass("InComeBtn_Icon");
    icon->setPickingMode(PickingMode::Ignore);
    // The base constructor has already added the caption, so the icon is inserted at 0 to come
    // before it.
    insert(0, std::move(icon));
}

AdminBtnView::AdminBtnView() : EntryBtnView("AdminBtnView", "AdminBtn", "管理员") {}

}  // namespace vesk::ui
