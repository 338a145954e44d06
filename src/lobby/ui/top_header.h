#pragma once
/// A header bar over a blurred copy of what lies behind it, with a return button and a title.

#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/widgets/blur_panel.h"

namespace vesk::ui {

class Label;

class TopHeader : public BlurPanel {
public:
    static constexpr const char* kRootUss = "TopContainer";
    static constexpr const char* kReturnUss = "ReturnButton";
    static constexpr const char* kReturnPressedUss = "ReturnButton--pressed";
    static constexpr const char* kTitleUss = "Slogan";

    TopHeader();

    std::string_view Title() const;
    /// Takes the label's rich text, as "{0}科目二考场<size=30>已收录{1}处</size>".
    void SetTitle(std::string title);
    void ReturnBtnPressed();
    void ReturnBtnUnPressed();

    std::function<void()> returnClickCallback;
    Element& btnReturn() const { return *btnReturn_; }

private:
    Element* btnReturn_;
    Label* label_;
    Connections connections_;
};

}  // namespace vesk::ui
