/*
 * Declares the header bar, the exam panel and the car chooser as elements that hold no drill
 * state: content goes in through Show and Set calls, and presses come out through std::function
 * slots. List items carry an int index, so a press can be passed up as a number. The light-usage
 * screen builds the exam panel and the chooser on demand and calls Release before destroying them,
 * which is where slots are emptied. The header is made with the screen and stays for its whole
 * life.
 */
#pragma once
/// The light-usage screen's parts that are not lamps: the header (return, the four modes, the car, and in the exam the
/// chosen set), the exam's panel (the list of sets, then the question panel in its exam form) and the car chooser,
/// five cars to a row.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "foundation/data/light_simulation_data.h"
#include "foundation/ui/element_base.h"
#include "lightsim/light_simulation_panels.h"

namespace vesk::ui {
class Label;
class ScrollView;
}  // namespace vesk::ui

namespace vesk::lightsim {

using data::LightSimulation::LightSimulationData;

/// "一" to "九" for 1 to 9; throws `std::out_of_range` for any other number.
std::string getChinese(int number);

class LightSimulationTopHeader : public ui::ElementBase {
public:
    // The screen receives these as plain int and casts them back, so the values have to stay the
    // same on both sides. Setting has no case in the screen's switch and ends in its error log;
    // Invalid is the value held before any mode is selected.
    enum class Element : std::int32_t {
        Return = 0,
        Tutorial = 1,
        Practice = 2,
        Simulation = 3,
        Exam = 4,
        Setting = 5,
        CarType = 6,
        Invalid = 7
    };
    static constexpr std::string_view RootUSS = "LightSimulation_TopHeader";
    static constexpr std::string_view ReturnBtnUSS = "ReturnButton";
    static constexpr std::string_view ReturnBtnPressedUSS = "ReturnButton--pressed";
    static constexpr std::string_view TopHeaderRightPartUSS = "LightSimulation_TopHeader_RightPart";
    static constexpr std::string_view TopHeaderItemUSS = "LightSimulation_TopHeader_Item";
    static constexpr std::string_view TopHeaderItemIconUSS = "LightSimulation_TopHeader_Item_Icon";
    static constexpr std::string_view TopHeaderItemTextUSS = "LightSimulation_TopHeader_Item_Text";
    static constexpr std::string_view QuestionSetLabelUSS = "LightSimulation_TopHeader_QuestionSetLabel";
    static constexpr std::string_view IconTutorialUSS = "LightSimulation_TopHeader_Item_Icon_Tutorial";
    static constexpr std::string_view IconPracticeUSS = "LightSimulation_TopHeader_Item_Icon_Practice";
    static constexpr std::string_view IconSimulateUSS = "LightSimulation_TopHeader_Item_Icon_Simulate";
    static constexpr std::string_view IconExamUSS = "LightSimulation_TopHeader_Item_Icon_Exam";
    static constexpr std::string_view IconCarTypeUSS = "LightSimulation_TopHeader_Item_Icon_CarType";

    /// One item of the header: an icon over a caption, tinted while selected.
    class TopItem : public ui::Element {
    public:
        // Channels run from 0 to 1: 0.6901961 is 176 / 255, so on an 8-bit scale the colour is 0,
        // 176, 255 with the last channel full.
        static constexpr ui::Colour selectedColor{0.0f, 0.6901961f, 1.0f, 1.0f};
        TopItem() : ui::Element("TopItem") {}
        void SetSelected(bool selected);
        ui::Element* Icon = nullptr;
        ui::Label* Text = nullptr;
    };

    LightSimulationTopHeader();
    // The screen calls this with Practice when it opens straight into the exercise, and shows the
    // exercise panel itself in a separate call.
    void SetSelected(Element e);
    // The screen passes null data together with show = false when it goes back to its starting
    // state, so data may be read only while show is true.
    void ShowCarType(bool show, const LightSimulationData::Item* data);
    // The hiding call comes with setIndex 0, so the index has a meaning only while show is true.
    void ShowQuestionSet(bool show, int setIndex);
    Element selectedElement() const { return selectedElement_; }
    ui::Label* questionSetLabel() const { return questionSetLabel_; }
    TopItem* carType() const { return carType_; }

    std::function<void(Element)> clickCallback;

private:
    TopItem& createTopItem(std::string_view iconUss, std::string text);
    void onClicked(Element e);

    ui::Element* returnBtn_ = nullptr;
    ui::Element* rightPart_ = nullptr;
    TopItem* tutorial_ = nullptr;
    TopItem* practice_ = nullptr;
    TopItem* simulate_ = nullptr;
    TopItem* exam_ = nullptr;
    TopItem* carType_ = nullptr;
    ui::Label* questionSetLabel_ = nullptr;
    // Starts as Invalid while selectedItem_ is null; the two describe the same selection and have
    // to change together.
    Element selectedElement_ = Element::Invalid;
    TopItem* selectedItem_ = nullptr;
    Connections presses_;
};

class LightSimulationQuestionSetsItemView : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "LightSimulation_QuestionSets_Item";
    static constexpr std::string_view TextUSS = "LightSimulation_QuestionSets_Item_Text";
    explicit LightSimulationQuestionSetsItemView(int index);
    // Emptying the slot also frees whatever it captured, so the item cannot call back into an
    // owner that is going away.
    void Release() override { clickCallback = nullptr; }
    std::function<void(int)> clickCallback;

protected:
    void OnClicked(ui::PointerEvent&) override;

private:
    int index_;
};

class LightSimulationQuestionSetsView : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "LightSimulation_QuestionSets";
    static constexpr std::string_view ContentUSS = "LightSimulation_QuestionSets_Content";
    static constexpr std::string_view ListViewUSS = "LightSimulation_QuestionSets_ListView";
    static constexpr std::string_view GridUSS = "LightSimulation_QuestionSets_Grid";  ///< the sets in rows
    explicit LightSimulationQuestionSetsView(int count);
    void Release() override;
    std::function<void(int)> itemClickCallback;

private:
    // Bare pointers: destroying the vector frees no item, so the entries must not be used once the
    // items have left the element tree.
    std::vector<LightSimulationQuestionSetsItemView*> items_;
};

class LightSimulationExamView : public ui::ElementBase {
public:
    enum class Element : std::int32_t { QuestionSetSelect = 0, RestartExam = 1, NextExamQuestionSet = 2 };
    static constexpr std::string_view RootUSS = "LightSimulation_Exam";

    // The count is fixed for the life of the panel. The screen builds the panel once and ignores
    // the count of later show calls until the panel has been destroyed.
    explicit LightSimulationExamView(int questionSetCount);
    void Release() override;

    void ShowQuestionView(bool show);
    void ShowQuestionSetsView(bool show);
    void ShowScore(bool show);
    void SetScore(std::string text);
    void SetQuestion(std::string text);
    void SetCountDown(std::string text);
    void SetAnswer(std::string text);
    void ShowQuestionRestartBtn(bool show);
    void ShowQuestionRestartAndNextSetBtn(bool show);
    void ClearQuestionAnswer();
    // Starts as null and is handed out unchecked, so a caller has to test it.
    LightSimulationQuestionView* questionView() const { return questionView_; }

    // The int matters only for QuestionSetSelect, where it carries the chosen index; the screen
    // drops it for the two button events.
    std::function<void(Element, int)> clickCallback;

private:
    void onQuestionSetSelected(int index);

    LightSimulationQuestionSetsView* questionSetsView_ = nullptr;
    LightSimulationQuestionView* questionView_ = nullptr;
};

class CarTypeItemView : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "CarTypeSelect_Item";
    static constexpr std::string_view IconUSS = "CarTypeSelect_Item_Icon";
    static constexpr std::string_view LabelUSS = "CarTypeSelect_Item_Label";
    static constexpr std::string_view SelectedIconUSS = "CarTypeSelect_Item_SelectedIcon";

    // No field keeps the car's data, only the index, so a press is reported by position in the
    // list.
    CarTypeItemView(const LightSimulationData::Item& data, int index);
    void SetSelected(bool selected);
    bool isSelected() const { return isSelected_; }
    void Release() override { clickCallback = nullptr; }
    std::function<void(int)> clickCallback;

private:
    int index_;
    ui::Element* selectedIcon_ = nullptr;
    bool isSelected_ = false;
    Connection press_;
};

class CarTypeSelectView : public ui::ElementBase {
public:
    enum class Element : std::int32_t { ReturnToLobby = 0 };
    static constexpr std::string_view RootUSS = "CarTypeSelect";
    static constexpr std::string_view RootShowUSS = "CarTypeSelect_Show";
    static constexpr std::string_view ReturnUSS = "ReturnButton";
    static constexpr std::string_view ListViewUSS = "CarTypeSelect_List";
    static constexpr std::string_view RowUSS = "CarTypeSelect_Row";
    // At five to a row, 12 cars take three rows, the last holding two.
    static constexpr int CountPerRow = 5;

    // selectedIndex is the car in use when the chooser opens. A chosen car is reported through
    // selectionCallback, apart from the return button, which has its own slot.
    CarTypeSelectView(const LightSimulationData& data, int selectedIndex, std::function<void(int)> selectionCallback);
    void Release() override;
    int rowCount() const { return rows_; }

    // The screen fills this with a return to the lobby, not with a mere closing of the chooser,
    // because on a first visit there is no car to fall back on.
    std::function<void(Element)> elementClickCallback;
    std::function<void(int)> itemClickCallback;

private:
    int selectedIndex_;
    int rows_ = 0;
    // Non-owning, like the list of question sets: the pointers are good only while the item
    // elements exist.
    std::vector<CarTypeItemView*> items_;
    Connection returnPress_;
};

}  // namespace vesk::lightsim
