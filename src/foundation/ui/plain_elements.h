#pragma once
/// The plain elements beside `ElementBase`: a minimal captioned button, an element whose disabled state is a style
/// class, and an element whose background picture is an addressable sprite loaded on demand.

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/asset_reference.h"
#include "engine/ui/widgets/label.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

class CommonButton : public ElementBase {
public:
    static constexpr const char* kRootUss = "CommonButton";
    static constexpr const char* kLabelUss = "CommonButtonLabel";
    static constexpr const char* kPressedUss = "CommonButtonPressed";

    explicit CommonButton(std::string label = {});

    /// Makes the caption on first use.
    void SetText(std::string text);
    std::string_view text() const override { return label_ ? label_->text() : std::string_view{}; }
    Label* label() const { return label_; }

    std::function<void()> clickCallback;
    bool setAttribute(std::string_view name, std::string_view value) override;

protected:
    void OnAttachToPanel() override;
    void OnDetachFromPanel() override;
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerCancel(PointerEvent& e) override;

private:
    Label* label_ = nullptr;
    Connection click_;
};

class CanBeDisabledElement : public ElementBase {
public:
    static constexpr const char* kNormalUss = "CanBeDisabled_Normal";
    static constexpr const char* kDisabledUss = "CanBeDisabled_Disabled";

    CanBeDisabledElement() : CanBeDisabledElement(true, false) {}
    CanBeDisabledElement(bool initOnce, bool pointerEvent)
        : ElementBase(initOnce, pointerEvent, "CanBeDisabledElement") {}

    bool disabled() const { return disabled_; }
    /// Until first written, neither class is present.
    void setDisabled(bool disabled);

private:
    bool disabled_ = false;
};

/// A packaged picture that the addressable store hands out by key.
struct Sprite {
    std::string path;  ///< under the asset root
};
using SpriteReference = assets::AssetReference<Sprite>;

/// Lets the store load `Sprite` assets: the catalogue's file is the picture.
void registerSpriteLoader(assets::AssetStore& store);

class DynamicImageView : public Element {
public:
    DynamicImageView() : Element("DynamicImageView") {}

    /// Shows the sprite of a reference, loading it when needed. Changing the reference detaches any load still
    /// running for an earlier one, so only the latest is ever shown.
    void SetSprite(std::shared_ptr<SpriteReference> sprite);
    const std::shared_ptr<SpriteReference>& GetSprite() const { return sprite_; }

private:
    void show(const Sprite& sprite);
    std::shared_ptr<SpriteReference> sprite_;
    std::uint64_t request_ = 0;
};

}  // namespace vesk::ui
