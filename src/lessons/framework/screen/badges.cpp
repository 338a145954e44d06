/*
 * Drives the look of two parts of the driving screen through handles to elements that the layout
 * owns. Each wrapper checks its handle before every use, so calls made after Release() or after
 * the element has gone change nothing on screen. The headlight keeps one flag, and each path that
 * changes it ends in tint(). The badge goes from hidden to dropping to resting, and ReStart() puts
 * it back above its place, ready for the next drop.
 */
#include "lessons/framework/screen/badges.h"

#include <string>

#include "engine/animation/ease.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

using ui::StyleProperty;

HeadLightView::HeadLightView(ui::Element& root) : root_(&root), image_(root.find("Image")) {
    tint();
    click_ = root.on(ui::PointerEventType::Click, [this](ui::PointerEvent&) {
        lighted_ = !lighted_;
        tint();
    });
}

void HeadLightView::tint() {
    if (auto* image = image_.get()) image->setStyle(StyleProperty::ImageTint, lighted_ ? lightColor : unlightColor);
}

bool HeadLightView::visible() const {
    auto* r = root_.get();
    return r && controls::shown(*r);
}

void HeadLightView::visible(bool shown) {
    if (auto* r = root_.get()) controls::show(*r, shown);
}

void HeadLightView::lighted(bool on) {
    lighted_ = on;
    tint();
}

void HeadLightView::ReStart() {
    lighted_ = false;
    tint();
}

// The click is disconnected first, so no tap can flip the flag once the handles are empty.
void HeadLightView::Release() {
    click_.disconnect();
    root_.reset();
    image_.reset();
}

ScoreView::ScoreView(ui::Element& root)
    : root_(&root), scoreLabel_(dynamic_cast<ui::Label*>(root.find("ScoreLabel"))) {}

bool ScoreView::visible() const {
    auto* r = root_.get();
    return r && controls::shown(*r);
}

void ScoreView::visible(bool shown) {
    if (auto* r = root_.get()) controls::show(*r, shown);
}

void ScoreView::underMirror(bool covered) {
    if (auto* r = root_.get()) r->enableClass(UnderMirrorUSS, covered);
}

bool ScoreView::underMirror() const {
    auto* r = root_.get();
    return r && r->hasClass(UnderMirrorUSS);
}

// The drop is tested before the value. After a ReStart(), which leaves score_ and the label alone,
// the same score still brings the badge back, with its old text still right.
void ScoreView::SetScore(int score) {
    if (!visible()) AnimShow();
    if (score_ == score) return;
    score_ = score;
    if (auto* label = scoreLabel_.get()) label->setText(std::to_string(score));
}

// Starts at kTopY and lets the bounce curve carry the offset to 0: at fall 0.5 the badge sits at
// -159 * 0.5 = -79.5. The animation itself runs linearly because the easing is applied inside the
// step.
void ScoreView::AnimShow() {
    auto* r = root_.get();
    if (!r) return;
    visible(true);
    float x = controls::translateOf(*r).x;
    controls::setTranslate(*r, {x, kTopY});
    // An earlier drop still running would set the same translation each frame as the new one.
    if (auto* d = drop_.get()) d->stop();
    Handle<ui::Element> badge(r);
    drop_ = r->animate<float>(
        0, 1, kDropMs,
        [badge, x](const float& t) {
            float fall = animation::ease(animation::Ease::OutBounce, t);
            if (auto* b = badge.get()) controls::setTranslate(*b, {x, kTopY * (1 - fall)});
        },
        ui::TimingFunction::Linear);
}

void ScoreView::setPositionToTop() {
    auto* r = root_.get();
    if (!r) return;
    controls::setTranslate(*r, {controls::translateOf(*r).x, kTopY});
}

void ScoreView::ReStart() {
    // Stopped before the move to the top, or the next frame would pull the badge down again.
    if (auto* d = drop_.get()) d->stop();
    visible(false);
    setPositionToTop();
}

void ScoreView::Release() {
    if (auto* d = drop_.get()) d->stop();
    root_.reset();
    scoreLabel_.reset();
}

}  // namespace vesk
