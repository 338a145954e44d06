/*
 * Builds the drill's top bar, the grid of exam sets, the exam page and the car chooser, and turns
 * presses on them into callbacks. A press climbs one level at a time: an item reports its index to
 * the list, the list to its view, and the view to whoever filled its callback slot. Set and car
 * indices are zero-based throughout, and one is added just for the numeral shown. The exam page
 * makes its question view when a set is picked, and until then text sent to it is dropped. The
 * Release methods cut the callbacks, so a view must be given its slots again before it can report
 * anything.
 */
#include "lightsim/light_simulation_header.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "foundation/audio/click_audio.h"

namespace vesk::lightsim {

namespace {
// Stays silent when there is no ClickAudio instance, so the press that called it still goes on to
// its callback.
void playClick(ClickAudio::Type type) {
    if (auto* audio = ClickAudio::Instance()) audio->Play(type);
}

// The new element belongs to `parent`; the reference is for setting it up or keeping a plain
// pointer to it.
ui::Element& named(ui::Element& parent, std::string_view name, std::string_view uss) {
    auto& e = parent.make<ui::Element>();
    e.setName(std::string(name));
    e.addClass(uss);
    return e;
}
}  // namespace

// Takes 1 to 9 and throws outside that range, zero included. Callers holding a zero-based index
// add one: index 0 gives 一, index 8 gives 九, and index 9 throws.
std::string getChinese(int number) {
    static constexpr const char* kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (number < 1 || number > 9) throw std::out_of_range(fmt::format("no numeral for {}", number));
    return kNumerals[number - 1];
}

// --- Header ---

void LightSimulationTopHeader::TopItem::SetSelected(bool selected) {
    if (selected) {
        Icon->setStyle("scale", "1");
        Icon->setStyle(ui::StyleProperty::ImageTint, selectedColor);
        Text->setStyle(ui::StyleProperty::Color, selectedColor);
    } else {
        // Clearing the three styles set above, rather than writing plain values, leaves the
        // unselected look to the item's classes.
        Icon->clearStyle(ui::StyleProperty::Scale);
        Icon->clearStyle(ui::StyleProperty::ImageTint);
        Text->clearStyle(ui::StyleProperty::Color);
    }
}

LightSimulationTopHeader::LightSimulationTopHeader() : ElementBase(true, true, "LightSimulationTopHeader") {
    setName("TopHeader");
    addClass(RootUSS);
    returnBtn_ = &named(*this, "ReturnBtn", ReturnBtnUSS);
    rightPart_ = &named(*this, "RightPart", TopHeaderRightPartUSS);
    presses_ += returnBtn_->on(ui::PointerEventType::Down, [this](ui::PointerEvent&) { onClicked(Element::Return); });
    struct Spec {
        std::string_view icon;
        const char* text;
        Element e;
        TopItem** slot;
    };
    // Each Spec carries the address of the member that is to point at its item, so one loop fills
    // all four. The order here is the order in which the items are appended to the right part.
    for (auto [icon, text, e, slot] : {Spec{IconTutorialUSS, "教学", Element::Tutorial, &tutorial_},
                                       Spec{IconPracticeUSS, "练习", Element::Practice, &practice_},
                                       Spec{IconSimulateUSS, "模拟", Element::Simulation, &simulate_},
                                       Spec{IconExamUSS, "考试", Element::Exam, &exam_}}) {
        *slot = &createTopItem(icon, text);
        // createTopItem makes the item a child of the header itself, so it is detached and its
        // ownership passed to the right part. The element is moved, not rebuilt, and the pointer
        // in `*slot` stays good.
        rightPart_->add(std::unique_ptr<ui::Element>((*slot)->removeFromParent().release()));
        // The handler runs long after this Spec is gone, so it captures its own copy of the value.
        const Element report = e;
        presses_ += (*slot)->on(ui::PointerEventType::Down, [this, report](ui::PointerEvent&) { onClicked(report); });
    }
}

LightSimulationTopHeader::TopItem& LightSimulationTopHeader::createTopItem(std::string_view iconUss, std::string text) {
    auto& item = make<TopItem>();
    item.setName("TopItem");
    item.addClass(TopHeaderItemUSS);
    item.Icon = &named(item, "Icon", TopHeaderItemIconUSS);
    if (!iconUss.empty()) item.Icon->addClass(iconUss);
    // Icon and text are left out of picking, so a press on either lands on the item that has the
    // handler.
    item.Icon->setPickingMode(ui::PickingMode::Ignore);
    item.Text = &item.make<ui::Label>(std::move(text));
    item.Text->setName("Text");
    item.Text->addClass(TopHeaderItemTextUSS);
    item.Text->setPickingMode(ui::PickingMode::Ignore);
    return item;
}

// The highlight moves before the callback runs, so the listener already finds the new mode
// selected. Return leaves the highlight where it was.
void LightSimulationTopHeader::onClicked(Element e) {
    if (e != Element::Return) SetSelected(e);
    playClick(ClickAudio::Type::Main);
    invokeSlot(clickCallback, e);
}

// The old item loses its highlight while `selectedItem_` still points at it. Going from Tutorial
// to Exam, tutorial_ is cleared first, then exam_ is lit. An element without a mode item, such as
// Return, ends with nothing lit, and repeating the current one changes nothing.
void LightSimulationTopHeader::SetSelected(Element e) {
    if (e == selectedElement_) return;
    if (selectedItem_) selectedItem_->SetSelected(false);
    selectedElement_ = e;
    switch (e) {
        case Element::Tutorial: selectedItem_ = tutorial_; break;
        case Element::Practice: selectedItem_ = practice_; break;
        case Element::Simulation: selectedItem_ = simulate_; break;
        case Element::Exam: selectedItem_ = exam_; break;
        default: selectedItem_ = nullptr; break;
    }
    if (selectedItem_) selectedItem_->SetSelected(true);
}

void LightSimulationTopHeader::ShowCarType(bool show, const LightSimulationData::Item* data) {
    if (show && data) {
        auto& item = createTopItem(IconCarTypeUSS, data->CarName);
        // A car without a picture of its own keeps the look that the icon class gives.
        if (data->IconAsset.isSet())
            item.Icon->setStyle("background-image", fmt::format("url(\"{}\")", data->IconAsset.key));
        // Moves the item from the header to the front of the right part, ahead of the mode items.
        rightPart_->insert(0, item.removeFromParent());
        carType_ = &item;
        // Reports directly instead of through onClicked, so pressing the car leaves the
        // highlighted mode as it is.
        presses_ += item.on(ui::PointerEventType::Down, [this](ui::PointerEvent&) {
            playClick(ClickAudio::Type::Main);
            invokeSlot(clickCallback, Element::CarType);
        });
    }
    showElement(carType_, show);
}

// The label is built on the first show and reused afterwards with new text. `setIndex` is
// zero-based, so 0 reads 第一组; it is not looked at when hiding.
void LightSimulationTopHeader::ShowQuestionSet(bool show, int setIndex) {
    if (show) {
        if (!questionSetLabel_) {
            auto label = std::make_unique<ui::Label>();
            label->setName("QuestionLabel");
            label->addClass(QuestionSetLabelUSS);
            questionSetLabel_ = label.get();
            rightPart_->insert(0, std::move(label));
        }
        questionSetLabel_->setText("第" + getChinese(setIndex + 1) + "组");
    }
    showElement(questionSetLabel_, show);
}

// --- Exam sets ---

LightSimulationQuestionSetsItemView::LightSimulationQuestionSetsItemView(int index)
    : ElementBase(true, true, "LightSimulationQuestionSetsItemView"), index_(index) {
    addClass(RootUSS);
    // The numeral limits a grid to nine sets, as an index of 9 would make getChinese throw here.
    auto& label = make<ui::Label>("第 " + getChinese(index + 1) + " 组");
    label.setName("Label");
    label.addClass(TextUSS);
    label.setPickingMode(ui::PickingMode::Ignore);
}

void LightSimulationQuestionSetsItemView::OnClicked(ui::PointerEvent&) {
    playClick(ClickAudio::Type::Tab);
    invokeSlot(clickCallback, index_);
}

LightSimulationQuestionSetsView::LightSimulationQuestionSetsView(int count)
    : ElementBase(true, false, "LightSimulationQuestionSetsView") {
    addClass(RootUSS);
    auto& content = named(*this, "Content", ContentUSS);
    auto& list = content.make<ui::ScrollView>();
    list.setName("ListView");
    list.addClass(ListViewUSS);
    auto& grid = named(list.content(), "Grid", GridUSS);
    for (int i = 0; i < count; ++i) {
        auto& item = grid.make<LightSimulationQuestionSetsItemView>(i);
        // The slot is read at the time of the press, so the owner may fill `itemClickCallback`
        // after construction, as the exam view does.
        item.clickCallback = [this](int index) { invokeSlot(itemClickCallback, index); };
        items_.push_back(&item);
    }
}

void LightSimulationQuestionSetsView::Release() {
    itemClickCallback = nullptr;
    for (auto* item : items_) item->Release();
}

LightSimulationExamView::LightSimulationExamView(int questionSetCount)
    : ElementBase(true, false, "LightSimulationExamView") {
    addClass(RootUSS);
    questionSetsView_ = &make<LightSimulationQuestionSetsView>(questionSetCount);
    questionSetsView_->setName("ListView");
    questionSetsView_->itemClickCallback = [this](int index) { onQuestionSetSelected(index); };
}

// The question view has to exist before the callback runs, because a listener that sets the first
// question at once would otherwise have its text dropped.
void LightSimulationExamView::onQuestionSetSelected(int index) {
    ShowQuestionSetsView(false);
    ShowQuestionView(true);
    invokeSlot(clickCallback, Element::QuestionSetSelect, index);
}

void LightSimulationExamView::ShowQuestionView(bool show) {
    // Builds the view once; it then stays until Release, and further calls leave it and its text
    // alone.
    if (questionView_ || !show) return;
    questionView_ = &make<LightSimulationQuestionView>(true);
    questionView_->clickCallback = [this](LightSimulationQuestionView::Element e) {
        // Neither button concerns a particular set, so the index passed is a mere 0;
        // QuestionSetSelect is the event that carries a real one.
        if (e == LightSimulationQuestionView::Element::Restart)
            invokeSlot(clickCallback, Element::RestartExam, 0);
        else if (e == LightSimulationQuestionView::Element::NextQuestionSet)
            invokeSlot(clickCallback, Element::NextExamQuestionSet, 0);
    };
}

void LightSimulationExamView::ShowQuestionSetsView(bool show) {
    showElement(questionSetsView_, show);
}

// Like the setters below, this passes straight to the question view and is dropped, not stored,
// while no set has been picked.
void LightSimulationExamView::ShowScore(bool show) {
    if (questionView_) questionView_->ShowScore(show);
}
void LightSimulationExamView::SetScore(std::string text) {
    if (questionView_) questionView_->SetScore(std::move(text));
}
void LightSimulationExamView::SetQuestion(std::string text) {
    if (questionView_) questionView_->SetQuestion(std::move(text));
}
void LightSimulationExamView::SetCountDown(std::string text) {
    if (questionView_) questionView_->SetCountDown(std::move(text));
}
void LightSimulationExamView::SetAnswer(std::string text) {
    if (questionView_) questionView_->SetAnswer(std::move(text));
}
void LightSimulationExamView::ShowQuestionRestartBtn(bool show) {
    if (questionView_) questionView_->ShowRestartBtn(show);
}
void LightSimulationExamView::ShowQuestionRestartAndNextSetBtn(bool show) {
    if (questionView_) questionView_->ShowRestartAndNextSetBtn(show);
}
// Empties question, answer and countdown but leaves the score standing.
void LightSimulationExamView::ClearQuestionAnswer() {
    if (!questionView_) return;
    questionView_->SetQuestion({});
    questionView_->SetAnswer({});
    questionView_->SetCountDown({});
}

// Callbacks are cut before the children go, so nothing is reported during teardown. The pointers
// are nulled after clear(), which lets the guards in the setters above drop late calls instead of
// reaching removed views.
void LightSimulationExamView::Release() {
    clickCallback = nullptr;
    if (questionSetsView_) questionSetsView_->Release();
    if (questionView_) questionView_->clickCallback = nullptr;
    clear();
    questionSetsView_ = nullptr;
    questionView_ = nullptr;
}

// --- Car chooser ---

CarTypeItemView::CarTypeItemView(const LightSimulationData::Item& data, int index)
    : ElementBase(true, false, "CarTypeItemView"), index_(index) {
    addClass(RootUSS);
    auto& icon = named(*this, "Icon", IconUSS);
    icon.setPickingMode(ui::PickingMode::Ignore);
    if (data.IconAsset.isSet()) icon.setStyle("background-image", fmt::format("url(\"{}\")", data.IconAsset.key));
    auto& label = make<ui::Label>(data.CarName);
    label.setName("Label");
    label.addClass(LabelUSS);
    label.setPickingMode(ui::PickingMode::Ignore);
    press_ = on(ui::PointerEventType::Down, [this](ui::PointerEvent& e) {
        // Keeps the press from travelling on to handlers of the enclosing elements.
        e.stopPropagation();
        playClick(ClickAudio::Type::Tab);
        invokeSlot(clickCallback, index_);
    });
}

void CarTypeItemView::SetSelected(bool selected) {
    if (selected == isSelected_) return;
    isSelected_ = selected;
    // The mark is created at the first change of state, so cars that are never selected carry no
    // extra element.
    if (!selectedIcon_) {
        selectedIcon_ = &named(*this, "SelectedIcon", SelectedIconUSS);
        selectedIcon_->setPickingMode(ui::PickingMode::Ignore);
    }
    showElement(selectedIcon_, selected);
}

CarTypeSelectView::CarTypeSelectView(const LightSimulationData& data, int selectedIndex,
                                     std::function<void(int)> selectionCallback)
    : ElementBase(true, false, "CarTypeSelectView"),
      itemClickCallback(std::move(selectionCallback)),
      selectedIndex_(selectedIndex) {
    setName("CarTypeSelect");
    addClass(RootUSS);
    auto& title = make<ui::Label>("选择车型");
    title.setName("Title");
    title.addClass("CarTypeSelect_Title");
    auto& returnBtn = named(*this, "ReturnBtn", ReturnUSS);
    returnPress_ = returnBtn.on(ui::PointerEventType::Down, [this](ui::PointerEvent& e) {
        e.stopPropagation();
        // A negative index means no car has been chosen yet, so going back leaves for the lobby.
        // Otherwise the current car is reported as if picked again, and the owner can treat both
        // ways out alike.
        if (selectedIndex_ < 0)
            invokeSlot(elementClickCallback, Element::ReturnToLobby);
        else
            invokeSlot(itemClickCallback, selectedIndex_);
    });
    auto& list = make<ui::ScrollView>();
    list.setName("List");
    list.addClass(ListViewUSS);
    const int count = static_cast<int>(data.Items.size());
    // Rounds up so that a part-filled row counts: were CountPerRow 3, 7 cars would give (7 + 2) /
    // 3 = 3 rows, and no cars gives 0.
    rows_ = (count + CountPerRow - 1) / CountPerRow;
    for (int r = 0; r < rows_; ++r) {
        auto& row = named(list.content(), "Row", RowUSS);
        // The upper bound is cut at `count` for the last row: with 7 cars at 3 a row, row 2 runs
        // from 6 to min(7, 9) = 7 and holds one car.
        for (int i = r * CountPerRow; i < std::min(count, r * CountPerRow + CountPerRow); ++i) {
            auto& item = row.make<CarTypeItemView>(data.Items[static_cast<std::size_t>(i)], i);
            if (i == selectedIndex_) item.SetSelected(true);
            item.clickCallback = [this](int index) { invokeSlot(itemClickCallback, index); };
            items_.push_back(&item);
        }
    }
}

// Both slots are emptied before the items are released, then the item pointers are dropped and the
// return button is disconnected, as its handler captures this view.
void CarTypeSelectView::Release() {
    elementClickCallback = nullptr;
    itemClickCallback = nullptr;
    for (auto* item : items_) item->Release();
    items_.clear();
    returnPress_.disconnect();
}

}  // namespace vesk::lightsim
