/*
 * Builds and updates a theory question page and the footer under the pages. A click on a choice
 * goes from its item to the page, which passes it to its owner unless the question is already
 * answered; the answer comes back through SetUserAnswer or, from the shared AnswerRecord, through
 * SetData. Both lead to Refresh, which rewrites the whole page and decides whether the solution
 * shows. The footer keeps its own list of answer states and hands it to the grid on each opening,
 * where rows are bound by index.
 */
#include "lightsim/theory/k1k4_page_content.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/image_source.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/list_view.h"
#include "engine/ui/widgets/scroll_view.h"

namespace vesk::lightsim::k1k4 {

namespace {
constexpr float kGap = 35;  // units between the picture and the choices
constexpr const char* kLetters[] = {"A", "B", "C", "D"};

ui::Element& named(ui::Element& parent, std::string_view name, std::string_view uss) {
    auto& e = parent.make<ui::Element>();
    e.setName(std::string(name));
    // The page's gap passes an empty name, since it is styled by its height alone.
    if (!uss.empty()) e.addClass(uss);
    return e;
}

ui::Label& makeLabel(ui::Element& parent, std::string_view name, std::string_view uss, std::string text = {}) {
    auto& l = parent.make<ui::Label>(std::move(text));
    l.setName(std::string(name));
    l.addClass(uss);
    // Text takes no touches, so a press on it reaches the control it stands on, such as a choice
    // or the footer's left group.
    l.setPickingMode(ui::PickingMode::Ignore);
    return l;
}

void show(ui::Element* e, bool on) {
    // "none" takes the element out of the layout, so what follows moves up; the grid hides its
    // cells by visibility instead, which keeps their places.
    if (e) e->setStyle("display", on ? "flex" : "none");
}

std::string shortest(float v) {
    // Two fixed decimals guarantee a point, where the stripping of zeros stops: 1.6 gives "1.60"
    // and then "1.6", while 100 gives "100.00", "100." and then "100".
    std::string s = fmt::format("{:.2f}", v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void AnswerRecord::Add(int index, const std::vector<int>& answer) {
    // Tested before the write, because the assignment below would replace the answer already kept.
    if (answers_.contains(index)) {
        log::error("Multi same key");
        return;
    }
    answers_[index] = answer;
}

std::optional<std::vector<int>> AnswerRecord::Get(int index) const {
    auto it = answers_.find(index);
    // No value means the question was never answered. That differs from a kept but empty answer,
    // which still makes the page reveal its solution.
    if (it == answers_.end()) return std::nullopt;
    return it->second;
}

bool Utils::CheckSingleAnswerCorrect(const std::vector<std::int32_t>& correct, const std::vector<int>& given) {
    // The size tests come first, so neither [0] reads an empty list. {2} against {2} is true; {0,
    // 2} against {0, 2} is false, since this judges single answers only.
    return correct.size() == 1 && given.size() == 1 && correct[0] == given[0];
}

// --- Page parts ---

Question::Question() : ElementBase(true, false, "Question") {
    addClass("Question");
    typeLabel_ = &makeLabel(*this, "QuestionLabel", "QuestionLabel");
    label_ = &makeLabel(*this, "QuestionText", "QuestionText");
}

void Question::SetStr(QuestionTypes type, const std::string& text) {
    switch (type) {
        case QuestionTypes::SingleChoice: typeLabel_->setText("单选"); break;
        case QuestionTypes::MultipleChoice: typeLabel_->setText("多选"); break;
        case QuestionTypes::TrueOrFalse: typeLabel_->setText("判断"); break;
        // Clears the caption, so a page reused for another question does not keep the previous
        // type.
        default: typeLabel_->setText({}); break;
    }
    label_->setText(text);
}

QuestionImage::QuestionImage() : ElementBase(true, false, "QuestionImage") {
    addClass("QuestionImage");
    setPickingMode(ui::PickingMode::Ignore);
}

void QuestionImage::show(const std::string& path) {
    shown_ = path;
    setStyle("background-image", fmt::format("url(\"{}\")", path));
}

void QuestionImage::Set(const std::vector<AssetRef>& images) {
    // The old loop must end before `images_` changes: its callback divides by `images_.size()`,
    // which is zero for an empty list.
    if (auto* a = animator_.get()) a->stop();
    animator_.reset();
    images_ = images;
    spriteIndex_ = 0;
    if (images_.empty()) {
        setStyle("display", "none");
        return;
    }
    setStyle("display", "flex");
    // The height follows the first picture alone, so the page does not jump while the loop runs. A
    // texture 300 high gives 360, one of 450 stays 450, and one of 600 gives 520; without a panel
    // or image source the minimum holds.
    float height = MinHeight;
    if (auto* p = panel(); p && p->imageSource())
        height = std::clamp(static_cast<float>(p->imageSource()->texture(images_[0].key).height), MinHeight, MaxHeight);
    setStyle("height", fmt::format("{}px", height));
    show(images_[0].key);
    // A single picture needs no timer; `animator_` stays empty.
    if (images_.size() == 1) return;
    // `spriteIndex_` is the picture the next tick will show, so the first tick repeats picture 0.
    // With three pictures the ticks show 0, 1, 2, 0; the counter itself keeps growing and only the
    // remainder picks the picture.
    animator_ = schedule(
        [this] {
            show(images_[static_cast<std::size_t>(spriteIndex_) % images_.size()].key);
            ++spriteIndex_;
        },
        0, FrameMs);
}

AnswerItem::AnswerItem(std::string letter, int index) : ElementBase(true, true, "AnswerItem"), index_(index) {
    addClass("AnswerItem");
    auto& button = named(*this, "AnswerButton", "AnswerBtn");
    // The lettered button is there to be seen; a press on it belongs to the whole item, which
    // reports its `index_`.
    button.setPickingMode(ui::PickingMode::Ignore);
    makeLabel(button, "str", "AnswerBtnLabel", std::move(letter));
    label_ = &makeLabel(*this, "Text", "AnswerItemText");
}

// SetCorrect and SetWrong only add their class, so the marks of the last question stay until this
// runs. Refresh calls it before any new marking.
void AnswerItem::Reset() {
    removeClass(CorrectUSS);
    removeClass(WrongUSS);
}

void AnswerItem::SetText(std::string text) {
    label_->setText(std::move(text));
}

void AnswerItem::SetShow(bool on) {
    show(this, on);
}

CorrectAnswer::CorrectAnswer() : ElementBase(true, false, "CorrectAnswer") {
    addClass("CorrectAnswer");
    label_ = &makeLabel(*this, "label", "CorrectAnswerText");
}

// {0, 2} reads "答案：A,C". Numbers outside 0 to 3 have no letter and are passed over, which also
// keeps the lookup within `kLetters`.
void CorrectAnswer::SetAnswer(const std::vector<std::int32_t>& answers) {
    std::string text = "答案：";
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i] < 0 || answers[i] > 3) continue;
        if (i > 0) text += ",";
        text += kLetters[answers[i]];
    }
    label_->setText(text);
}

QuestionAnalysis::QuestionAnalysis() : ElementBase(true, false, "QuestionAnalysis") {
    addClass("Analysis");
    makeLabel(*this, "Title", "AnalysisTitle", "试题详解");
    makeLabel(*this, "SubTitle", "AnalysisSubTitle", "题目解析");
    analysis_ = &makeLabel(*this, "Analysis", "AnalysisMainText");
    auto& bottom = named(*this, "BottomContainer", "AnalysisBottomContainer");
    bottom.addClass("AnalysisMainText");
    auto& left = named(bottom, "BottomLeft", "AnalysisBottomLeft");
    makeLabel(left, "Label", "DifficityLabel", "难度");
    for (auto& star : stars_) star = &named(left, "Star", "DifficityStar");
    // Lit once here and left alone afterwards, because SetDifficity starts from the second star.
    stars_[0]->addClass(StarLightUSS);
    auto& right = named(bottom, "BottomRight", "AnalysisBottomRight");
    makeLabel(right, "label", "ErrorRateLabel", "考友出错率");
    errorRate_ = &makeLabel(right, "label", "ErrorRateLabel", "1.6%");
}

void QuestionAnalysis::SetData(const K1K4DataItem* item) {
    // Without an item the former texts and stars stay as they are.
    if (!item) return;
    analysis_->setText(item->explanation);
    SetDifficity(item->difficulty);
    SetErrorRate(item->errorRate);
}

void QuestionAnalysis::SetDifficity(int d) {
    // Star i stands for difficulty i + 1. A difficulty of 3 lights stars 1 and 2 besides the
    // first, three in all; 0 or 1 leaves one lit, and 5 or more lights all five.
    for (int i = 1; i < 5; ++i) stars_[static_cast<std::size_t>(i)]->enableClass(StarLightUSS, d >= i + 1);
}

int QuestionAnalysis::litStars() const {
    int n = 0;
    for (auto* s : stars_) n += s->hasClass(StarLightUSS);
    return n;
}

void QuestionAnalysis::SetErrorRate(float rate) {
    errorRate_->setText(shortest(rate) + "%");
}

// --- Page ---

PageContent::PageContent(AnswerRecord& record) : ElementBase(true, false, "PageContent"), answerRecord_(record) {
    addClass("ContentContainer");
    scrollView_ = &make<ui::ScrollView>(ui::ScrollDirection::Vertical);
    scrollView_->setName("ScrollView");
    scrollView_->addClass("ScrollView");
    auto& c = scrollView_->content();
    question_ = &c.make<Question>();
    question_->setName("Question");
    image_ = &c.make<QuestionImage>();
    image_->setName("Image");
    named(c, "Gap", "").setStyle("height", fmt::format("{}px", kGap));
    for (int i = 0; i < 4; ++i) {
        auto& item = c.make<AnswerItem>(kLetters[i], i);
        item.setName(std::string("Answer") + kLetters[i]);
        // The item sends its own index, 0 to 3, and the page decides in OnChoiceSelected whether
        // the click counts.
        item.clickCallback = [this](int index) { OnChoiceSelected(index); };
        answerItems_[static_cast<std::size_t>(i)] = &item;
    }
    correctAnswerTip_ = &c.make<CorrectAnswer>();
    correctAnswerTip_->setName("CorrectAnswer");
    analysis_ = &c.make<QuestionAnalysis>();
    analysis_->setName("Analysis");
    // Both parts start hidden, as the page has no question yet; Refresh shows them when there is
    // something to reveal.
    show(correctAnswerTip_, false);
    show(analysis_, false);
}

void PageContent::SetData(const K1K4DataItem& item, int questionIndex) {
    // The page keeps a copy, so the caller's item need not outlive it. The answer is looked up by
    // the question's index, so coming back to an answered question shows its marks again.
    data_ = item;
    questionIndex_ = questionIndex;
    userAnswer_ = answerRecord_.Get(questionIndex);
    Refresh();
}

// Changes this page alone. The answer must also be put in the AnswerRecord by the caller, or the
// next SetData for this question will not find it.
void PageContent::SetUserAnswer(std::optional<std::vector<int>> answer) {
    userAnswer_ = std::move(answer);
    Refresh();
}

void PageContent::SetMode(K1K4Mode mode) {
    mode_ = mode;
    // A mode set before the first question is only remembered, and the first SetData applies it.
    if (data_) Refresh();
}

void PageContent::ScrollToTop() {
    scrollView_->setScrollOffset(0);
}

void PageContent::Refresh() {
    if (!data_) return;
    const auto& item = *data_;
    question_->SetStr(item.questionType, item.question);
    image_->Set(item.images);
    const std::string* texts[] = {&item.choiceA, &item.choiceB, &item.choiceC, &item.choiceD};
    for (int i = 0; i < 4; ++i) {
        auto* a = answerItems_[static_cast<std::size_t>(i)];
        a->Reset();
        a->SetText(*texts[i]);
        // A true-or-false question uses A and B only, so C and D leave the layout; they come back
        // when the next question needs them.
        a->SetShow(i < 2 || item.questionType != QuestionTypes::TrueOrFalse);
    }
    // In exam mode the solution waits for an answer; in study mode it shows at once.
    const bool reveal = userAnswer_.has_value() || mode_ == K1K4Mode::Recite;
    show(correctAnswerTip_, reveal);
    show(analysis_, reveal);
    // The hidden parts may still hold the last question's texts. They are rewritten below before
    // they can be seen again, as the display only changes on the screen after this call.
    if (!reveal) return;
    correctAnswerTip_->SetAnswer(item.answers);
    analysis_->SetData(&item);
    LabelAnswer();
}

void PageContent::LabelAnswer() {
    if (!data_) return;
    const auto& item = *data_;
    auto mark = [this](int i, bool correct) {
        // Answers come as plain numbers, so the range is tested before one is used as an array
        // index.
        if (i < 0 || i > 3) return;
        auto* a = answerItems_[static_cast<std::size_t>(i)];
        if (correct)
            a->SetCorrect();
        else
            a->SetWrong();
    };
    if (userAnswer_ && !userAnswer_->empty()) {
        if (item.questionType == QuestionTypes::MultipleChoice) return;
        // With {2} correct and {2} given, only C is marked, as right. With {0} given, C is marked
        // right and A wrong, so the learner sees both.
        if (Utils::CheckSingleAnswerCorrect(item.answers, *userAnswer_)) {
            mark(userAnswer_->front(), true);
        } else {
            if (!item.answers.empty()) mark(item.answers.front(), true);
            mark(userAnswer_->front(), false);
        }
        return;
    }
    // Reached with no answer in study mode, or with an empty one: every correct choice is marked
    // and none is wrong, so {0, 2} marks A and C.
    for (int i : item.answers) mark(i, true);
}

void PageContent::OnChoiceSelected(int i) {
    // The first answer locks the question. Nothing is stored or marked here; the marks wait until
    // the owner calls SetUserAnswer or SetData.
    if (userAnswer_ && !userAnswer_->empty()) return;
    invokeSlot(choiceClickCallback, i);
}

// --- Footer ---

class AnswerStatusItem : public ui::Element {
public:
    AnswerStatusItem() : ui::Element("AnswerStatusItem") {
        setName("Item");
        addClass("AnswerListItem");
        label_ = &makeLabel(*this, "Label", "AnswerListItemText");
    }
    void SetData(int index, AnswerStatus status) {
        // Indexes count from 0 and the grid's numbers from 1.
        label_->setText(std::to_string(index + 1));
        // List rows are reused for other questions, so each state also removes the classes that an
        // earlier binding may have left.
        switch (status) {
            case AnswerStatus::Right:
                addClass("AnswerListItem_Right");
                removeClass("AnswerListItem_Wrong");
                break;
            case AnswerStatus::Wrong:
                addClass("AnswerListItem_Wrong");
                removeClass("AnswerListItem_Right");
                break;
            case AnswerStatus::UnAnswered:
                removeClass("AnswerListItem_Right");
                removeClass("AnswerListItem_Wrong");
                break;
        }
    }

private:
    ui::Label* label_;
};

AnswerStatusList::AnswerStatusList() : ElementBase(true, false, "AnswerStatusList") {
    addClass("AnswerListContainer");
    listView_ = &make<ui::ListView>();
    listView_->setName("listView");
    listView_->addClass("AnswerList");
    listView_->setRowHeight(RowHeight);
    // A row is made with its full six cells and no data, so any row can later serve any index;
    // BindItem fills it and hides the cells it has no question for.
    listView_->makeItem = [] {
        auto row = std::make_unique<ui::Element>();
        row->setName("Row");
        row->addClass("AnswerListRow");
        for (int k = 0; k < ItemCountPerRow; ++k) row->make<AnswerStatusItem>();
        return row;
    };
    listView_->bindItem = [this](ui::Element& row, std::size_t r) { BindItem(row, r); };
}

void AnswerStatusList::SetData(std::vector<QuestionStatus> data) {
    data_ = std::move(data);
    rowData_.clear();
    const int n = static_cast<int>(data_.size());
    // Goes on while a row's first cell is still a question. 200 questions give 34 rows, the last
    // holding 198, 199 and four cells left at -1.
    for (int r = 0; r * ItemCountPerRow < n; ++r) {
        std::array<int, ItemCountPerRow> cells;
        cells.fill(-1);
        for (int k = 0; k < ItemCountPerRow; ++k)
            if (r * ItemCountPerRow + k < n) cells[static_cast<std::size_t>(k)] = r * ItemCountPerRow + k;
        rowData_.push_back(cells);
    }
    // `data_` and `rowData_` must both be complete by now, since binding a row reads them.
    listView_->setItemCount(rowData_.size());
    listView_->refreshItems();
}

void AnswerStatusList::BindItem(ui::Element& row, std::size_t r) {
    if (r >= rowData_.size()) {
        log::error("AnswerStatusList BindItem index out of range.");
        return;
    }
    // Bounded by the row's children as well as by the six cells, so a row with fewer children is
    // not read past its end.
    for (std::size_t k = 0; k < row.childCount() && k < ItemCountPerRow; ++k) {
        auto* item = dynamic_cast<AnswerStatusItem*>(&row.child(k));
        if (!item) continue;
        const int cell = rowData_[r][k];
        if (cell < 0 || cell >= static_cast<int>(data_.size())) {
            // A hidden cell keeps its space, so the questions of a short last row stay in their
            // columns.
            item->setStyle("visibility", "hidden");
            continue;
        }
        item->setStyle("visibility", "visible");
        item->SetData(cell, data_[static_cast<std::size_t>(cell)].answerStatus);
    }
}

K1K4PageViewFooter::K1K4PageViewFooter() : ElementBase(false, false, "K1K4PageViewFooter") {
    setName("Footer");
    addClass("Footer");
    // The footer and its frame let touches through to what lies beneath; the controls that need
    // clicks take them themselves.
    setPickingMode(ui::PickingMode::Ignore);
    content_ = &named(*this, "Container", "FooterContainer");
    content_->setPickingMode(ui::PickingMode::Ignore);
    maskContainer_ = &named(*content_, "MaskContainer", "FooterMaskContainer");
    maskContainer_->setPickingMode(ui::PickingMode::Ignore);
    mask_ = &named(*maskContainer_, "Mask", "FooterMask");
    mask_->setPickingMode(ui::PickingMode::Ignore);
    auto& buttons = named(*content_, "FooterBtnContainer", "FooterBtnContainer");
    auto& left = named(buttons, "LeftContainer", "FooterBtnContainerLeft");
    named(left, "IndexIcon", "FooterBtnIndexIcon").setPickingMode(ui::PickingMode::Ignore);
    indexLabel_ = &makeLabel(left, "IndexLabel", "FooterBtnLabel", "0/0");
    named(left, "CorrectIcon", "FooterBtnCorrectIcon").setPickingMode(ui::PickingMode::Ignore);
    correctLabel_ = &makeLabel(left, "CorrectLabel", "FooterBtnLabel", "0");
    named(left, "WrongIcon", "FooterBtnWrongIcon").setPickingMode(ui::PickingMode::Ignore);
    wrongLabel_ = &makeLabel(left, "WrongLabel", "FooterBtnLabel", "0");
    auto& right = named(buttons, "RightContainer", "FooterBtnContainerRight");
    named(right, "FavoriteIcon", "FooterBtnFavoriteIcon").setPickingMode(ui::PickingMode::Ignore);
    makeLabel(right, "FavoriteLabel", "FooterBtnLabel", "收藏");
    listContainer_ = &named(*content_, "ListContainer", "AnswerListContainer");
    answerList_ = &listContainer_->make<AnswerStatusList>();
    answerList_->setName("List");
    // Placeholder states until the learner's own are kept.
    data_.resize(PlaceholderCount);
    // Question 0 fits both tests and counts as right because that test comes first; 16 is right,
    // 23 is wrong and 1 is unanswered.
    for (int i = 0; i < PlaceholderCount; ++i) {
        auto& s = data_[static_cast<std::size_t>(i)];
        if (i % 16 == 0)
            s.answerStatus = AnswerStatus::Right;
        else if (i % 23 == 0)
            s = {AnswerStatus::Wrong, true};
        else
            s = {AnswerStatus::UnAnswered, false};
    }
    // The connections are held in `clicks_`, as the handlers use this footer.
    clicks_ += left.on(ui::PointerEventType::Click, [this](ui::PointerEvent&) { OnClickAnswerStatus(); });
    clicks_ += maskContainer_->on(ui::PointerEventType::Click, [this](ui::PointerEvent&) { AnimHide(); });
}

void K1K4PageViewFooter::Init() {
    ElementBase::Init();
    // Both slides reuse this height, so it has to be read once the list has been laid out.
    containerHeight_ = listContainer_->layout().height;
    if (auto* s = slide_.get()) s->stop();
    // Pushed down by the list's height, the content leaves the list out of view and the button bar
    // in sight.
    content_->setStyle("translate", fmt::format("0px {}px", containerHeight_));
    isShow_ = false;
}

void K1K4PageViewFooter::AnimShow() {
    // Two slides at once would both write the same translate, so the running one ends first.
    if (auto* s = slide_.get()) s->stop();
    const float from = containerHeight_;
    slide_ = content_->animate<float>(
        from, 0.0f, SlideMs, [this](const float& y) { content_->setStyle("translate", fmt::format("0px {}px", y)); },
        ui::TimingFunction::OutCubic);
    mask_->addClass("FooterMaskShow");
    // The mask takes clicks only while the grid is open, when a press outside the grid closes it.
    maskContainer_->setPickingMode(ui::PickingMode::Position);
    isShow_ = true;
    // The grid gets a fresh copy of the states at each opening, so changes made while it was
    // closed show up then.
    answerList_->SetData(data_);
}

void K1K4PageViewFooter::AnimHide() {
    if (auto* s = slide_.get()) s->stop();
    slide_ = content_->animate<float>(
        0.0f, containerHeight_, SlideMs,
        [this](const float& y) { content_->setStyle("translate", fmt::format("0px {}px", y)); },
        ui::TimingFunction::OutCubic);
    mask_->removeClass("FooterMaskShow");
    // Without this the unseen mask would go on catching the touches meant for the page.
    maskContainer_->setPickingMode(ui::PickingMode::Ignore);
    isShow_ = false;
}

void K1K4PageViewFooter::OnClickAnswerStatus() {
    if (isShow_)
        AnimHide();
    else
        AnimShow();
}

void K1K4PageViewFooter::SetIndex(int index, int count) {
    // The index counts from 0: SetIndex(0, 200) reads "1/200".
    indexLabel_->setText(fmt::format("{}/{}", index + 1, count));
}

void K1K4PageViewFooter::SetCorrectWrongCount(int correct, int wrong) {
    correctLabel_->setText(std::to_string(correct));
    wrongLabel_->setText(std::to_string(wrong));
}

}  // namespace vesk::lightsim::k1k4
