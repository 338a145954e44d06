#pragma once
/// The base of the yard items' guide-mark choosers, which show the marks of the phase the car is in.

#include "lessons/yard/base/k2_indicator_manager.h"

namespace vesk {

/// What the items' guide-mark choosers share: the manager they ask, and every mark hidden at a restart.
template <class Env>
class YardIndicatorChooser {
public:
    YardIndicatorChooser(K2IndicatorManagerPtr indicatorManager, const Env* envData)
        : indicatorManager_(std::move(indicatorManager)), envData_(envData) {}

    void SetEnvData(const Env* envData) { envData_ = envData; }
    void Reset() { hideAll(); }
    void ReStart() { hideAll(); }
    /// Releases the manager, and with it every mark built.
    void Release() {
        if (indicatorManager_) indicatorManager_->Release();
    }
    K2IndicatorManager* manager() const { return indicatorManager_.get(); }

protected:
    void hideAll() {
        if (indicatorManager_) indicatorManager_->HideAll();
    }
    void show(K2Indicator type) {
        if (indicatorManager_) indicatorManager_->Show(type);
    }
    void hide(K2Indicator type) {
        if (indicatorManager_) indicatorManager_->Hide(type);
    }

    K2IndicatorManagerPtr indicatorManager_;
    const Env* envData_;
};

/// The chooser of an item that shows no marks of its own: it only clears the manager's at each restart.
template <class Env, class Phase>
class NoMarksChooser : public YardIndicatorChooser<Env> {
public:
    using YardIndicatorChooser<Env>::YardIndicatorChooser;
    void SetPhase(Phase) {}
};

}  // namespace vesk
