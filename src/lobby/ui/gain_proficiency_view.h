#pragma once
/// The popup that rises over the lesson list after a lesson: the lesson's name and the proficiency gained, which
/// then flies into the tile and raises the number shown there.

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

class Label;
class ScheduledItem;
class ValueAnimation;

class GainProficiencyView : public ElementBase {
public:
    static constexpr const char* kRootUss = "GainProficiencyBG";
    static constexpr const char* kContentUss = "GainProficiencyContent";
    static constexpr const char* kContentBgUss = "GainProficiencyContentBG";
    static constexpr const char* kLabelUss = "GainProficiencyLabel";
    static constexpr const char* kFadeInUss = "GainProficiencyFadeIn";
    static constexpr const char* kFadeOutUss = "GainProficiencyFadeout";
    static constexpr double kHoldMs = 1500;
    static constexpr double kFlyMs = 400;

    GainProficiencyView();

    /// `endPos` in panel units; `finishCallback` runs when the popup has landed.
    void Show(const std::string& lessonName, std::int32_t gainedProficiency, Vec2 endPos,
              std::function<void()> finishCallback);
    void Hide();
    /// Hidden, and the content back where it rests; a flight not yet started never happens.
    void Reset();
    void Init() override;

    bool isShow() const { return isShow_; }
    Label& label() const { return *label_; }
    Element& content() const { return *content_; }

private:
    void doShow();

    Element* content_;
    Label* label_;
    bool isShow_ = false;
    Vec2 endLocal_{0, 0};  ///< where the flight lands, in the popup's own units
    Vec2 endPos_{0, 0};    ///< the same, from where the content rests
    std::function<void()> finishCallback_;
    Handle<ScheduledItem> hold_;
    Handle<ValueAnimation> flight_;
};

}  // namespace vesk::ui
