#pragma once
/// The ring that points the learner at a control: it appears centred on the control, shrinks a little, then grows
/// to three times its size while it fades out. `CachedGuide` keeps the finished rings for reuse, so that several
/// can run at once. Touches pass through a ring to the control under it.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "foundation/ui/element_base.h"

namespace vesk {

class GuideView : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "GuideView";
    static constexpr float kPressedScale = 0.8f;
    static constexpr double kPressMs = 150;
    static constexpr float kGrownScale = 3;
    static constexpr double kGrowMs = 600;

    GuideView();
    void Init() override;
    void Release() override;
    /// Before the ring's first layout it waits for it.
    void ShowOn(ui::Element* ve);
    void Hide();
    void Reset();

    std::function<void(GuideView&)> showFinishCallback;

private:
    void show(ui::Element& ve);
    void stopAnimations();

    Handle<ui::Element> itemToShowOn_;
    Handle<ui::ValueAnimation> scaleAnim_, opacityAnim_;
    Handle<ui::ScheduledItem> grow_;
};

/// Trackable: a ring that finishes after its pool is gone finds no pool.
class CachedGuide : public Trackable {
public:
    explicit CachedGuide(ui::Element& parent);
    /// Nothing for a missing element.
    void ShowOn(ui::Element* ve);
    void Release();
    std::size_t idleCount() const { return guideViews_.size(); }

private:
    void finished(GuideView& view);

    std::vector<Handle<GuideView>> guideViews_;
    Handle<ui::Element> parent_;
};

}  // namespace vesk
