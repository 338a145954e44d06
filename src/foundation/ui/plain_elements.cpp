/*
 * Implements a captioned button, an element that swaps two style classes, and a view that paints a
 * sprite as its background image. The sprite view numbers its requests and compares the number
 * when a load finishes, so a late result is dropped. The loader registered with the store yields a
 * checked path, not decoded pixels.
 */
#include "foundation/ui/plain_elements.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace vesk::ui {

CommonButton::CommonButton(std::string label) : ElementBase(true, true, "CommonButton") {
    addClass(kRootUss);
    if (!label.empty()) SetText(std::move(label));
}

void CommonButton::SetText(std::string text) {
    if (!label_) {
        label_ = &make<Label>();
        label_->addClass(kLabelUss);
        // Left out of picking, so that a press on the caption targets the button itself.
        label_->setPickingMode(PickingMode::Ignore);
    }
    label_->setText(std::move(text));
}

bool CommonButton::setAttribute(std::string_view name, std::string_view value) {
    if (name != "text") return ElementBase::setAttribute(name, value);
    SetText(std::string(value));
    return true;
}

void CommonButton::OnAttachToPanel() {
    ElementBase::OnAttachToPanel();
    // A second click handler beside the base's, which calls the empty `OnClicked`. It is made on
    // attach and dropped on detach, like the base's own.
    click_ = on(PointerEventType::Click, [this](PointerEvent&) { invokeSlot(clickCallback); });
}

void CommonButton::OnDetachFromPanel() {
    ElementBase::OnDetachFromPanel();
    click_.disconnect();
}

void CommonButton::OnPointerDown(PointerEvent&) {
    addClass(kPressedUss);
}
void CommonButton::OnPointerUp(PointerEvent&) {
    removeClass(kPressedUss);
}
void CommonButton::OnPointerCancel(PointerEvent&) {
    removeClass(kPressedUss);
}

void CanBeDisabledElement::setDisabled(bool disabled) {
    disabled_ = disabled;
    // Removing the opposite class first leaves exactly one of the two present after any call.
    removeClass(disabled ? kNormalUss : kDisabledUss);
    addClass(disabled ? kDisabledUss : kNormalUss);
}

void registerSpriteLoader(assets::AssetStore& store) {
    store.registerLoader<Sprite>([](assets::AssetStore& s, const std::string& path) {
        if (!s.exists(path)) throw std::runtime_error(fmt::format("no picture at {}", path));
        return std::make_shared<Sprite>(Sprite{path});
    });
}

void DynamicImageView::show(const Sprite& sprite) {
    setStyle(StyleProperty::BackgroundImage, StyleValue(sprite.path));
}

void DynamicImageView::SetSprite(std::shared_ptr<SpriteReference> sprite) {
    if (sprite == sprite_) return;
    // Whatever load an earlier reference still runs may no longer change the picture.
    ++request_;
    sprite_ = std::move(sprite);
    // A null or empty reference ends here without touching the style, so the earlier picture
    // stays.
    if (!sprite_ || sprite_->empty()) return;
    if (sprite_->isLoaded()) {
        show(*sprite_->asset());
        return;
    }
    try {
        Handle<Element> self(this);
        auto request = request_;
        auto* view = this;
        sprite_->loadAsync([self, view, request](const std::shared_ptr<Sprite>& loaded) {
            // `self` is tested before `view` is used, since the view may be gone. A load started
            // as request 1 is ignored once `request_` is 2.
            if (!self || view->request_ != request || !loaded) return;
            view->show(*loaded);
        });
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }
}

}  // namespace vesk::ui
