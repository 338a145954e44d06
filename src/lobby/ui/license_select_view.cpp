/*
 * Builds one tile for each of three licence classes in a horizontal scroll view and passes a tap
 * from the tile to the popup and from there to the owner. The first choice sets a latch, reports
 * the class and starts the exit: the background fades while the content, after a short delay,
 * flies to the target point. When the flight completes, a sound plays and the finish callback
 * runs. The popup does not remove itself; that is left to the owner's finish handler.
 */
#include "lobby/ui/license_select_view.h"

#include "engine/core/log.h"
#include "engine/ui/animation/schedule.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "foundation/audio/click_audio.h"
#include "foundation/ui/animated_row.h"

namespace vesk::ui {

namespace {
struct Tile {
    const char* name;
    const char* pictureUss;
    const char* caption;
};

// A value outside the three cases gets an empty name and caption but still the C1 picture, so the
// constructor has a picture class to add.
Tile tileOf(LicenseType type) {
    switch (type) {
        case LicenseType::C1: return {"C1", "LicenseItem_Image_C1", "C1 小车手动挡"};
        case LicenseType::C2: return {"C2", "LicenseItem_Image_C2", "C2 小车自动挡"};
        case LicenseType::B2: return {"B2", "LicenseItem_Image_B2", "B2 大货车"};
    }
    return {"", "LicenseItem_Image_C1", ""};
}
}  // namespace

LicenseItem::LicenseItem(LicenseType licenseType) : ElementBase(true, true, "LicenseItem"), licenseType_(licenseType) {
    const Tile tile = tileOf(licenseType);
    setName(tile.name);
    addClass(kRootUss);
    image_ = &make<Element>();
    image_->setName("image");
    image_->addClass(kImageUss);
    image_->addClass(tile.pictureUss);
    auto& label = make<Label>(tile.caption);
    label.setName("Label");
    label.addClass(kLabelUss);
}

void LicenseItem::OnPointerDown(PointerEvent&) {
    image_->addClass(kImagePressedUss);
}

void LicenseItem::OnPointerUp(PointerEvent&) {
    invokeSlot(clickCallback, licenseType_);
}

LicenseSelectView::LicenseSelectView(Vec2 fadeoutWorldPos)
    : PopupViewBase(true, false, true, "LicenseSelectView"), fadeoutWorldPos_(fadeoutWorldPos) {
    addClass(kRootUss);
    content().addClass(kContentUss);
    auto& bg = content().make<GradientElement>();
    bg.setName("BG");
    bg.addClass("LicenseSelect_Content_BG");
    auto& scroll = content().make<ScrollView>(ScrollDirection::Horizontal);
    scroll.addClass("LicenseSelect_Content_ScrollView");
    for (auto type : {LicenseType::C1, LicenseType::C2, LicenseType::B2}) {
        auto& item = scroll.content().make<LicenseItem>(type);
        item.clickCallback = [this](LicenseType t) { onLicenseSelected(t); };
    }
}

void LicenseSelectView::onLicenseSelected(LicenseType type) {
    // Only the first choice counts: a second tap during the fade-out would store another class while the first
    // class's car is loading.
    if (chosen_) return;
    // Set before the callback runs, so that anything the callback triggers already finds the
    // choice made.
    chosen_ = true;
    invokeSlot(licenseSelectCallback, type);
    fadeOut();
}

void LicenseSelectView::fadeOut() {
    // The background takes 150 ms. The flight starts at 50 ms and lasts 200 ms, so the content
    // lands at about 250 ms, some 100 ms after the background is gone.
    BackGroundFadeout(kBackgroundFadeMs);
    // The delayed step and the animation callbacks may run after the popup is gone, so they reach
    // it through this handle and stop when it is null.
    Handle<LicenseSelectView> self(this);
    flightStart_ = schedule(
        [self] {
            auto* view = self.get();
            if (!view) return;
            Element& c = view->content();
            c.addClass(kFadeoutUss);
            auto size = Vec2(c.layout().width, c.layout().height);
            Vec2 from(0, 0);
            // Half the size is taken off so that the content's centre, not its corner, lands on
            // the target. For content of 400 by 300 and a local target of (500, 200), the
            // translation ends at (300, 50), which moves the centre from (200, 150) to (500, 200).
            Vec2 to = c.worldToLocal(view->fadeoutWorldPos_) - size * 0.5f;
            view->flight_ = c.animate<Vec2>(from, to, kFlightMs, [self](const Vec2& at) {
                if (auto* v = self.get())
                    v->content().setStyle(StyleProperty::Translate,
                                          StyleValue(LengthPair{Length::px(at.x), Length::px(at.y)}));
            });
            if (auto* flight = view->flight_.get())
                flight->onCompleted([self] {
                    auto* v = self.get();
                    if (!v) return;
                    if (auto* audio = ClickAudio::Instance()) audio->Play(ClickAudio::Type::Ding);
                    // Comes last because the handler `LobbyUI` sets here releases and destroys
                    // this view, so `v` must not be used afterwards.
                    invokeSlot(v->fadeoutFinishCallback);
                });
        },
        kFlightDelayMs);
}

void LicenseSelectView::Release() {
    PopupViewBase::Release();
    licenseSelectCallback = nullptr;
    fadeoutFinishCallback = nullptr;
}

}  // namespace vesk::ui
