/*
 * Builds a label and a button in code and plays an optional entrance, whose style class and light
 * sweep both wait for the first Init, so the texts, attitude and animation choice belong before
 * it.
 */
#include "lobby/ui/change_env_view.h"

#include "engine/ui/widgets/label.h"
#include "foundation/windows/ui_utils.h"

namespace vesk::ui {

ChangeEnvView::ChangeEnvView() : ElementBase(false, false, "ChangeEnvView") {
    addClass(kRootUss);
    auto& content = make<Element>();
    content.setName("Content");
    content.addClass(kContentUss);
    label_ = &content.make<Label>();
    label_->setName("Label");
    label_->addClass(kLabelUss);
    label_->setMaxLines(1);
    btn_ = &content.make<AttitudeButton2>();
    btn_->setName("Btn");
    btn_->addClass(kBtnUss);
    // The slot is read at each click, so the owner can set or replace it after construction.
    btn_->clickCallback = [this](int) { invokeSlot(btnClickCallback); };
}

void ChangeEnvView::SetLabel(const std::string& cityName, const std::string& envName) {
    // One name is enough to show the label.
    UIUtils::Show(label_, !cityName.empty() || !envName.empty());
    label_->setText("当前：" + cityName + envName);
}

void ChangeEnvView::SetBtnText(std::string text) {
    btn_->SetText(std::move(text));
}

void ChangeEnvView::SetBtnAttitude(Attitude attitude) {
    btn_->SetAttitude(attitude);
}

void ChangeEnvView::AnimShow(bool anim) {
    animShow_ = anim;
    if (!anim)
        addClass(kDirectShowUss);
    else if (IsInited())
        addClass(kAnimShowUss);
}

void ChangeEnvView::Init() {
    // Read before the base Init, so that a repeated Init does not replay the entrance or the
    // sweep.
    bool first = !IsInited();
    ElementBase::Init();
    if (!first) return;
    float delay = 0;
    if (animShow_) {
        addClass(kAnimShowUss);
        // Holds the sweep back 0.6 s, until the entrance is over.
        delay = kAnimShowSeconds;
    }
    if (btn_->attitude() == Attitude::Positive) btn_->ShowShinny(kSweeps, delay);
}

void ChangeEnvView::Release() {
    btnClickCallback = nullptr;
    btn_->Release();
}

}  // namespace vesk::ui
