#pragma once
/// The agent's income screen: this month's income and new users, and the earlier months as two lists, newest first.
/// And the main screen's entry button to it.

#include <functional>
#include <string>

#include "engine/core/task.h"
#include "foundation/ui/element_base.h"
#include "services/record_converters.h"

namespace vesk::ui {

class Label;
class CommonButton;
class ScrollView;

/// One list of months: income or new users.
class InComeList : public Element {
public:
    enum class DateType : std::int32_t { Income = 0, ScanTimes = 1 };
    static constexpr float kItemHeight = 80;

    explicit InComeList(DateType type = DateType::Income);
    /// The entries in map order, reversed; an empty map keeps what the list shows.
    void SetIncome(const services::MonthCounts& income);
    const services::MonthCounts& income() const { return income_; }

    /// "2025-07: 12.34 元" or "2025-07: 3".
    static std::string itemText(DateType type, const std::pair<services::Time, std::uint32_t>& entry);

private:
    DateType dateType_;
    services::MonthCounts income_;
    ScrollView* scroll_;
};

class InComeUI : public ElementBase {
public:
    enum class Elements : std::int32_t { ReturnBtn = 0, RefreshBtn = 1 };

    InComeUI();
    void Release() override;

    /// Reads the agent's record again.
    void Refresh();
    void SetIncome(services::MonthCounts income);
    void SetScanTimes(services::MonthCounts times);

    /// Hundredths of a yuan as the screen writes them: 1234 gives "12.34", 100 gives "1", 120 gives "1.2".
    static std::string yuan(std::uint32_t fen);

    std::function<void(Elements)> clickCallback;

    Label* curMonthIncome() const { return curMonthIncome_; }
    Label* curMonthTimes() const { return curMonthTimes_; }
    InComeList* preMonthIncome() const { return preMonthIncome_; }
    InComeList* preMonthTimes() const { return preMonthTimes_; }

private:
    Task<> refreshData();

    CommonButton* returnBtn_;
    Label* curMonthIncome_;
    Label* curMonthTimes_;
    InComeList* preMonthIncome_;
    InComeList* preMonthTimes_;
    Routines routines_;
};

/// A small entry button of the main screen's top bar: a press goes no further, and a click calls `clickCallback`.
class EntryBtnView : public Element {
public:
    std::function<void()> clickCallback;

protected:
    EntryBtnView(std::string typeName, const char* uss, const char* caption);

private:
    Connections connections_;
};

/// The main screen's button to the income window, shown for an agent.
class InComeBtnView : public EntryBtnView {
public:
    InComeBtnView();
};

/// The button an administrator would have; no screen shows it, as no window serves it.
class AdminBtnView : public EntryBtnView {
public:
    AdminBtnView();
};

}  // namespace vesk::ui
