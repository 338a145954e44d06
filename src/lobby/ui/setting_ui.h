#pragma once
/// The settings screen: three tabs (operation, sound, about) over their pages. Every control writes its setting at
/// once; the players and controls that use a setting read it when they need it.

#include <functional>
#include <memory>

#include "engine/core/signal.h"
#include "foundation/data/lesson_enums.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

class Label;
class ModeSelectButton;
class SettingSlider;
class SlideToggle;
class ToggleButton;

class SettingUI : public ElementBase {
public:
    using Tab = SettingUITab;
    enum class Element_ : std::int32_t { OperationSettingBtn = 0, SoundSettingBtn = 1, AboutBtn = 2, ReturnBtn = 3 };

    /// A part of the document shown as one tab.
    class Page {
    public:
        Page(Element& root, SettingUI& ui) : root(&root), ui(&ui) {}
        virtual ~Page() = default;
        bool visible() const;
        virtual void OnShow() {}
        virtual void Release() { connections.clear(); }

        Element* root;
        SettingUI* ui;

    protected:
        Connections connections;
    };

    SettingUI();
    void Init() override;
    void Release() override;

    /// Selects the tab's button (which shows its page and reports it); before `Init` only remembers it.
    void SetCurrentTab(Tab tab, bool anim);
    void OnButtonClicked(Element_ button);
    void UpdateChange(Tab tab);
    Tab currentTab() const { return currentTab_; }

    std::function<void(Element_)> clickCallback;

private:
    ModeSelectButton* buttonOf(Tab tab) const;

    ModeSelectButton* operationSettingBtn_ = nullptr;
    ModeSelectButton* soundSettingBtn_ = nullptr;
    ModeSelectButton* aboutBtn_ = nullptr;
    std::unique_ptr<Page> operationSettingPage_, soundSettingPage_, aboutPage_;
    Tab currentTab_ = Tab::OperationSetting;
    Connections connections_;
};

}  // namespace vesk::ui
