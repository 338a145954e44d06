/*
 * Builds the buttons once, hidden, and later rewrites them in place: Apply lays one entry on each
 * button by position, and taps on all of them reach the one callback given at construction.
 */
#include "lessons/framework/results/finish_buttons.h"

#include "engine/core/log.h"

namespace vesk {

FinishButtons::FinishButtons(ui::Element& parent, const char* containerStyle, std::function<void(int)> clicked) {
    container_ = &parent.make<ui::Element>();
    container_->setName("BottomButtons");
    container_->addClass(containerStyle);
    for (std::size_t i = 0; i < kBottomButtonCount; ++i) {
        auto& button = container_->make<ui::AttitudeButton2>();
        button.setName(fmt::format("Button{}", i + 1));
        button.clickCallback = clicked;
        // Stays hidden until Apply gives it an entry marked visible, so a button without a text
        // never shows.
        button.setStyle("display", "none");
        buttons_[i] = &button;
    }
}

bool FinishButtons::Apply(std::span<const BottomButtonInfo> infos) {
    // Checked before the loop, so a list of two leaves the row as it was, not half updated.
    if (infos.size() != kBottomButtonCount) {
        log::error("{}", kErrorText);
        return false;
    }
    for (std::size_t i = 0; i < kBottomButtonCount; ++i) {
        auto& button = *buttons_[i];
        const auto& info = infos[i];
        button.setStyle("display", info.visible ? "flex" : "none");
        button.SetAttitude(info.attitude);
        button.SetText(info.text);
        button.metaData = info.metaData;
    }
    return true;
}

void FinishButtons::Release() {
    for (auto* button : buttons_)
        if (button) button->Release();
}

}  // namespace vesk
