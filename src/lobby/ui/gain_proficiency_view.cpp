/*
 * Shows the proficiency gained for a lesson in the middle of the screen, holds it, then flies it
 * to a target while it fades out. `Show` stores the data and starts only if the view is
 * initialised; otherwise `Init` starts it. The landing plays a sound, hides the view and then
 * reports to the caller.
 */
#include "lobby/ui/gain_proficiency_view.h"

#include <fmt/format.h>

#include "engine/ui/animation/schedule.h"
#include "engine/ui/widgets/label.h"
#include "foundation/audio/click_audio.h"
#include "foundation/ui/animated_row.h"
#include "foundation/windows/ui_utils.h"

namespace vesk::ui {

GainProficiencyView::GainProficiencyView() : ElementBase(true, false, "GainProficiencyView") {
    addClass(kRootUss);
    // Each element made here ignores picking, so the notice takes no taps from what lies beneath.
    setPickingMode(PickingMode::Ignore);
    content_ = &make<Element>();
    content_->setName("Content");
    content_->addClass(kContentUss);
    content_->setPickingMode(PickingMode::Ignore);
    auto& bg = content_->make<GradientElement>();
    bg.setName("ContentBG");
    bg.addClass(kContentBgUss);
    bg.setPickingMode(PickingMode::Ignore);
    label_ = &bg.make<Label>();
    label_->setName("label");
    label_->addClass(kLabelUss);
    label_->setPickingMode(PickingMode::Ignore);
    UIUtils::Show(this, false);
}

void GainProficiencyView::Show(const std::string& lessonName, std::int32_t gainedProficiency, Vec2 endPos,
                               std::function<void()> finishCallback) {
    UIUtils::Show(this, true);
    isShow_ = true;
    finishCallback_ = std::move(finishCallback);
    endLocal_ = worldToLocal(endPos);
    label_->setText(fmt::format("<size=30>{}</size>\n熟练度 <color=green>+{}</color>", lessonName, gainedProficiency));
    if (IsInited()) doShow();
}

void GainProficiencyView::Init() {
    ElementBase::Init();
    if (isShow_) doShow();
}

void GainProficiencyView::doShow() {
    // The content rests in the middle of the screen, whatever its width; the flight is measured from there.
    const auto rest = content_->layout();
    // A translation counts from the resting place, so the target becomes an offset from the
    // content's centre. Content at (400, 300) sized 200 by 100 has its centre at (500, 350); a
    // target of (900, 50) gives (400, -300).
    endPos_ = endLocal_ - Vec2(rest.x + rest.width / 2, rest.y + rest.height / 2);
    content_->addClass(kFadeInUss);
    Handle<GainProficiencyView> self(this);
    hold_ = schedule(
        [self] {
            auto* view = self.get();
            // Hidden during the hold, the view doesn't take off.
            if (!view || !view->isShow_) return;
            view->content_->addClass(kFadeOutUss);
            view->flight_ = view->content_->animate<Vec2>(Vec2(0, 0), view->endPos_, kFlyMs, [self](const Vec2& at) {
                if (auto* v = self.get())
                    v->content_->setStyle(StyleProperty::Translate,
                                          StyleValue(LengthPair{Length::px(at.x), Length::px(at.y)}));
            });
            if (auto* flight = view->flight_.get())
                flight->onCompleted([self] {
                    auto* v = self.get();
                    if (!v) return;
                    if (auto* audio = ClickAudio::Instance()) audio->Play(ClickAudio::Type::Ding);
                    // Copied and called after `Hide`, so a callback that calls `Show` again
                    // neither overwrites itself while running nor has its new notice hidden.
                    auto finish = v->finishCallback_;
                    v->Hide();
                    if (finish) finish();
                });
        },
        kHoldMs);
}

// Removing both classes lets the next `Show` fade in anew. Timer, flight and offset are left to
// `Reset`.
void GainProficiencyView::Hide() {
    content_->removeClass(kFadeInUss);
    content_->removeClass(kFadeOutUss);
    UIUtils::Show(this, false);
    isShow_ = false;
}

// Doesn't call the finish callback itself. The offset is zeroed after the flight has stopped, or a
// further step could overwrite it.
void GainProficiencyView::Reset() {
    if (isShow_) Hide();
    if (auto* h = hold_.get()) h->stop();
    if (auto* f = flight_.get()) f->stop();
    content_->setStyle(StyleProperty::Translate, StyleValue(LengthPair{Length::px(0), Length::px(0)}));
}

}  // namespace vesk::ui
