#pragma once
/// The host of the first-time tips: a screen asks for a list of tips, and those not yet shown on this device are
/// shown one after another over it. Every tip shown or skipped is recorded in the settings and never offered again.

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/ui/element.h"
#include "foundation/data/lesson_enums.h"
#include "lessons/framework/popups/tips/tips_data.h"

namespace vesk {

class TipsView;

class TipSystem : public scene::Component {
public:
    /// The template: its layout document (whose "Root" is a `TipsView`) and the key of its tips.
    static constexpr const char* kLayout = "ui/lesson/tips/tipsystem.xml";
    static constexpr const char* kTipsDataKey = "tipsdata";
    /// Over the lesson windows, under the loading overlay.
    static constexpr int kSortingOrder = 5;
    static constexpr double kPauseBetweenTipsSeconds = 0.5;

    /// False, after running `finishCallback`, when every tip of the list was shown before; otherwise makes a host
    /// that shows the rest after `delayMs`.
    static bool Show(ui::Element* refRoot, const std::vector<TipType>& tips, int delayMs,
                     std::function<void()> finishCallback);

    TipsView* view() const { return ui_.get(); }
    bool running() const { return sequence_.valid() && !sequence_.done(); }

    /// Shows `tips` one after another on `view` after `delayMs`, recording each as shown; a skip records the rest
    /// unseen. Ends hidden, then runs `finishCallback`.
    static Task<> ShowTips(Handle<TipsView> view, std::shared_ptr<const TipsData> tipsData, std::vector<TipType> tips,
                           int delayMs, Handle<ui::Element> refRoot, std::function<void()> finishCallback);

protected:
    void start() override;
    void onDestroy() override;

private:
    Task<> run();

    static inline Handle<ui::Element> refRoot_;
    static inline std::vector<TipType> tipsToDisplay_;
    static inline std::function<void()> finishCallback_;
    static inline int delay_ = 0;

    Handle<TipsView> ui_;
    std::shared_ptr<TipsData> tipsData_;
    Task<> sequence_;
};

}  // namespace vesk
