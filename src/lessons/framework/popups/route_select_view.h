#pragma once
/// The route picker of the driving screen: the routes of the current item as a grid of buttons, four to a row, the
/// route in use marked. A new choice is reported; the picker closes on any choice or a tap beside the buttons.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/widgets/label.h"
#include "foundation/ui/element_base.h"
#include "vehicle/input/ui_config.h"

namespace vesk {

class RouteSelectButton : public ui::ElementBase {
public:
    static constexpr const char* RootUSS = "RSBtn";
    static constexpr const char* MainLabelUSS = "RSBtnMainText";
    static constexpr const char* SubLabelUSS = "RSBtnSubText";
    static constexpr const char* SelectedUSS = "RSBtnSelected";
    static constexpr const char* SelectedIconUSS = "RSBtnSelectedIcon";
    static constexpr const char* PressedUSS = "RSBtnPressed";

    RouteSelectButton();
    void mainText(std::string text);
    /// An empty text hides the sub caption.
    void subText(const std::optional<std::string>& text);
    void SetSelected(bool selected);
    void Set(std::string mainText, const std::optional<std::string>& subText, int index, bool isSelected);

    bool isSelected() const { return isSelected_; }
    int index() const { return index_; }
    std::string_view text() const override;
    ui::Element* selectedIcon() const { return selectedIcon_; }
    ui::Label* subTextLabel() const { return subTextLabel_; }

    std::function<void(int)> selectCallback;

protected:
    void OnPointerDown(ui::PointerEvent&) override;
    void OnPointerUp(ui::PointerEvent&) override;
    void OnPointerCancel(ui::PointerEvent&) override;
    void OnClicked(ui::PointerEvent&) override;

private:
    ui::Label* mainTextLabel_ = nullptr;
    ui::Label* subTextLabel_ = nullptr;
    ui::Element* selectedIcon_ = nullptr;
    bool isSelected_ = false;
    int index_ = -1;
};

class RouteSelectView : public ui::ElementBase {
public:
    static constexpr const char* RootUSS = "RSView";
    static constexpr const char* ContentUSS = "RSContent";
    static constexpr const char* BackgroundUSS = "RSBackground";
    static constexpr const char* ContainerUSS = "RSBtnContainer";
    static constexpr const char* RowUSS = "RSBtnRow";
    static constexpr const char* CloseBtnUSS = "RSColseBtn";
    static constexpr const char* ShowUSS = "RSShow";
    static constexpr const char* HideUSS = "RSHide";
    static constexpr const char* TitleUSS = "RSTitle";
    static constexpr int countPerRow = 4;
    static constexpr double kHideMs = 300;

    RouteSelectView();

    void Set(const std::shared_ptr<RouteSelectData>& data);
    void Set(const std::vector<std::string>& data, int selectedIndex);
    /// Nothing before the first layout, which shows the picker.
    void Show(bool show);
    void Init() override;
    void Release() override;

    int selectedIndex() const { return selectedIndex_; }
    ui::Element* btnContainer() const { return btnContainer_; }
    std::function<void(int)> itemSelectCallback;

protected:
    void OnClicked(ui::PointerEvent&) override;

private:
    void build(const std::vector<std::string>& captions);
    void onSelected(int index);

    ui::Element* content_ = nullptr;
    ui::Element* btnContainer_ = nullptr;
    int selectedIndex_ = 0;
    Handle<ui::ScheduledItem> hideStep_;
};

}  // namespace vesk
