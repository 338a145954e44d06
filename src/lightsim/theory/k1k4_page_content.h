#pragma once
/// One page of the theory question bank and the bar under the pages. A page shows the question's type and text,
/// its picture (or a loop of pictures), the four choices, and, once answered or in study mode, the answer line, the
/// explanation with its difficulty stars and error rate, and the right and wrong marks on the choices. The footer
/// shows the position and the counts of right and wrong answers, and slides up a grid of answer states.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/ui/animation/schedule.h"
#include "foundation/data/question_bank.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {
class Label;
class ListView;
class ScrollView;
}  // namespace vesk::ui

namespace vesk::lightsim::k1k4 {

using data::AnswerStatus;
using data::K1K4Data;
using data::K1K4DataItem;
using data::QuestionStatus;
using data::QuestionTypes;

enum class K1K4Mode : std::int32_t { Exam = 0, Recite = 1 };

/// The choices given to each question of the bank, shared by the pages.
class AnswerRecord {
public:
    /// Keeps a copy; a second answer to the same question is refused and logged.
    void Add(int index, const std::vector<int>& answer);
    std::optional<std::vector<int>> Get(int index) const;

private:
    std::map<int, std::vector<int>> answers_;
};

struct Utils {
    /// Exactly one choice on each side, and the same one.
    static bool CheckSingleAnswerCorrect(const std::vector<std::int32_t>& correct, const std::vector<int>& given);
};

class Question : public ui::ElementBase {
public:
    Question();
    void SetStr(QuestionTypes type, const std::string& text);
    ui::Label* typeLabel() const { return typeLabel_; }
    ui::Label* label() const { return label_; }

private:
    ui::Label* typeLabel_ = nullptr;
    ui::Label* label_ = nullptr;
};

/// The question's picture; several pictures take turns every 125 ms.
class QuestionImage : public ui::ElementBase {
public:
    static constexpr double FrameMs = 125;
    static constexpr float MinHeight = 360, MaxHeight = 520;  ///< units
    QuestionImage();
    void Set(const std::vector<AssetRef>& images);
    int spriteIndex() const { return spriteIndex_; }
    const std::string& shown() const { return shown_; }

private:
    void show(const std::string& path);
    std::vector<AssetRef> images_;
    Handle<ui::ScheduledItem> animator_;
    int spriteIndex_ = 0;
    std::string shown_;
};

class AnswerItem : public ui::ElementBase {
public:
    static constexpr std::string_view CorrectUSS = "AnswerCorrect";
    static constexpr std::string_view WrongUSS = "AnswerWrong";
    AnswerItem(std::string letter, int index);
    void Reset();
    void SetCorrect() { addClass(CorrectUSS); }
    void SetWrong() { addClass(WrongUSS); }
    void SetText(std::string text);
    void SetShow(bool show);
    int index() const { return index_; }
    std::function<void(int)> clickCallback;

protected:
    void OnClicked(ui::PointerEvent&) override { invokeSlot(clickCallback, index_); }

private:
    ui::Label* label_ = nullptr;
    int index_;
};

class CorrectAnswer : public ui::ElementBase {
public:
    CorrectAnswer();
    void SetAnswer(const std::vector<std::int32_t>& answers);
    ui::Label* label() const { return label_; }

private:
    ui::Label* label_ = nullptr;
};

class QuestionAnalysis : public ui::ElementBase {
public:
    static constexpr std::string_view StarLightUSS = "DifficityStarLight";
    QuestionAnalysis();
    void SetData(const K1K4DataItem* item);
    void SetDifficity(int d);
    void SetErrorRate(float rate);
    int litStars() const;
    ui::Label* errorRate() const { return errorRate_; }

private:
    ui::Label* analysis_ = nullptr;
    ui::Label* errorRate_ = nullptr;
    std::array<ui::Element*, 5> stars_{};
};

class PageContent : public ui::ElementBase {
public:
    explicit PageContent(AnswerRecord& record);
    void SetData(const K1K4DataItem& item, int questionIndex);
    void SetUserAnswer(std::optional<std::vector<int>> answer);
    void SetMode(K1K4Mode mode);
    void ScrollToTop();
    const K1K4DataItem* data() const { return data_ ? &*data_ : nullptr; }
    int questionIndex() const { return questionIndex_; }
    AnswerItem* choice(int i) const { return answerItems_[static_cast<std::size_t>(i)]; }
    CorrectAnswer* correctAnswerTip() const { return correctAnswerTip_; }
    QuestionAnalysis* analysis() const { return analysis_; }
    QuestionImage* image() const { return image_; }
    Question* question() const { return question_; }

    std::function<void(int)> choiceClickCallback;

private:
    void Refresh();
    void LabelAnswer();
    void OnChoiceSelected(int i);

    ui::ScrollView* scrollView_ = nullptr;
    Question* question_ = nullptr;
    QuestionImage* image_ = nullptr;
    std::array<AnswerItem*, 4> answerItems_{};
    CorrectAnswer* correctAnswerTip_ = nullptr;
    QuestionAnalysis* analysis_ = nullptr;
    std::optional<K1K4DataItem> data_;
    int questionIndex_ = -1;
    std::optional<std::vector<int>> userAnswer_;
    AnswerRecord& answerRecord_;
    K1K4Mode mode_ = K1K4Mode::Exam;
};

/// The grid of answer states, six to a row, only the rows in view made.
class AnswerStatusList : public ui::ElementBase {
public:
    static constexpr int ItemCountPerRow = 6;
    static constexpr float RowHeight = 120;  ///< units
    AnswerStatusList();
    void SetData(std::vector<QuestionStatus> data);
    std::size_t rowCount() const { return rowData_.size(); }
    const std::array<int, ItemCountPerRow>& row(std::size_t r) const { return rowData_[r]; }
    void BindItem(ui::Element& row, std::size_t r);
    ui::ListView* listView() const { return listView_; }

private:
    ui::ListView* listView_ = nullptr;
    std::vector<QuestionStatus> data_;
    std::vector<std::array<int, ItemCountPerRow>> rowData_;
};

class K1K4PageViewFooter : public ui::ElementBase {
public:
    static constexpr int PlaceholderCount = 200;
    static constexpr double SlideMs = 10;
    K1K4PageViewFooter();
    void Init() override;
    void SetIndex(int index, int count);
    void SetCorrectWrongCount(int correct, int wrong);
    void AnimShow();
    void AnimHide();
    void OnClickAnswerStatus();
    bool IsShow() const { return isShow_; }
    const std::vector<QuestionStatus>& data() const { return data_; }
    ui::Label* indexLabel() const { return indexLabel_; }
    ui::Label* correctLabel() const { return correctLabel_; }
    ui::Label* wrongLabel() const { return wrongLabel_; }
    AnswerStatusList* answerList() const { return answerList_; }

private:
    ui::Element* content_ = nullptr;
    ui::Element* maskContainer_ = nullptr;
    ui::Element* mask_ = nullptr;
    ui::Element* listContainer_ = nullptr;
    AnswerStatusList* answerList_ = nullptr;
    ui::Label* indexLabel_ = nullptr;
    ui::Label* correctLabel_ = nullptr;
    ui::Label* wrongLabel_ = nullptr;
    float containerHeight_ = 0;
    bool isShow_ = false;
    std::vector<QuestionStatus> data_;
    Handle<ui::ValueAnimation> slide_;
    Connections clicks_;
};

}  // namespace vesk::lightsim::k1k4
