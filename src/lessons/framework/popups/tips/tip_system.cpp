/*
 * Filters the requested tips against the stored record and plays the rest in sequence on a host
 * object of their own. The static `Show` leaves its arguments in static members, since the
 * component is made without any; `start` launches `run`, which loads the tip data, takes those
 * arguments over and awaits `ShowTips`. There the answer to one tip decides whether the following
 * ones are shown or just recorded.
 */
#include "lessons/framework/popups/tips/tip_system.h"

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/scene/world.h"
#include "foundation/settings/local_data.h"
#include "foundation/settings/tip_status_data.h"
#include "lessons/framework/popups/tips/tips_view.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

bool TipSystem::Show(ui::Element* refRoot, const std::vector<TipType>& tips, int delayMs,
                     std::function<void()> finishCallback) {
    // Without a stored record the whole list counts as not yet shown.
    auto record = LocalData::Instance().GetTipStatusData();
    auto remaining = record ? record->GetUnDisplayedTips(&tips) : tips;
    if (remaining.empty()) {
        if (finishCallback) finishCallback();
        return false;
    }
    auto* world = scene::World::current();
    if (!world) return false;
    // The static members must be filled before the component is added, as `run` reads them from
    // there.
    refRoot_ = Handle<ui::Element>(refRoot);
    tipsToDisplay_ = std::move(remaining);
    finishCallback_ = std::move(finishCallback);
    delay_ = delayMs;
    auto& object = world->activeScene().addRoot("TipSystem");
    object.addComponent<UiDocumentView>(kLayout, "TipSystem", kSortingOrder);
    object.addComponent<TipSystem>();
    return true;
}

void TipSystem::start() {
    sequence_ = run();
}

Task<> TipSystem::run() {
    if (auto* view = object().getComponent<UiDocumentView>(); view && view->document())
        ui_ = Handle<TipsView>(view->document()->root().findByType<TipsView>());
    // If the key is absent, `tipsData_` stays null, and `ShowTips` then runs the callback without
    // showing or recording a tip.
    if (assets::AssetStore::main().hasKey(kTipsDataKey))
        tipsData_ = co_await assets::AssetStore::main().loadAsync<TipsData>(kTipsDataKey);
    // Moved into locals and cleared, so the statics hold no stale callback or element while the
    // tips play.
    auto tips = std::move(tipsToDisplay_);
    auto finish = std::move(finishCallback_);
    auto refRoot = refRoot_;
    tipsToDisplay_.clear();
    finishCallback_ = nullptr;
    refRoot_ = {};
    co_await ShowTips(ui_, tipsData_, std::move(tips), delay_, refRoot, std::move(finish));
}

Task<> TipSystem::ShowTips(Handle<TipsView> ui, std::shared_ptr<const TipsData> tipsData, std::vector<TipType> tips,
                           int delay, Handle<ui::Element> refRoot, std::function<void()> finishCallback) {
    auto* view = ui.get();
    if (!tipsData || tips.empty() || !view) {
        if (finishCallback) finishCallback();
        co_return;
    }
    controls::show(*view, true);
    // Milliseconds to seconds: 1500 waits 1.5 s. The divisor is a double, so fractions survive.
    if (delay > 0) co_await Seconds(delay / 1000.0);
    auto record = LocalData::Instance().GetTipStatusData();
    auto last = TipViewReturnType::Invalid;
    for (std::size_t i = 0; i < tips.size(); ++i) {
        // After a skip the loop goes on without showing anything. With three tips and a skip on
        // the first, the second and third are just recorded.
        if (last != TipViewReturnType::Skip) {
            // Looked up again on each shown tip, because the view may have been destroyed during a
            // wait.
            view = ui.get();
            if (!view) co_return;
            last = co_await view->Show(tips[i], *tipsData, refRoot.get(), i + 1 == tips.size());
            if (last != TipViewReturnType::Skip) co_await Seconds(kPauseBetweenTipsSeconds);
        }
        // Stored tip by tip after the answer, so a sequence cut short keeps what was already
        // answered.
        if (record) {
            record->SetDisplayed(tips[i]);
            LocalData::Instance().SetTipStatusData(record);
        }
    }
    if (auto* v = ui.get()) controls::show(*v, false);
    if (finishCallback) finishCallback();
}

void TipSystem::onDestroy() {
    refRoot_ = {};
    tipsToDisplay_.clear();
    finishCallback_ = nullptr;
    sequence_.stop();
}

}  // namespace vesk
