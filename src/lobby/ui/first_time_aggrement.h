#pragma once
/// The first-run agreement: a full-screen popup that asks the learner to accept the user agreement and the privacy
/// agreement before the program first goes online. "同意" stores the acceptance and closes it; "不同意并退出" ends the
/// program; the two links open the pages in the web view, above the popup.

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/document.h"
#include "engine/ui/element.h"

namespace vesk::ui {

class FirstTimeAggrement : public Element {
public:
    enum class Element_ : std::int32_t { AgreeBtn = 0, QuitBtn = 1, UserAggrement = 2, PrivateAggrement = 3 };
    static constexpr double kFadeMs = 600;
    static constexpr double kGrowMs = 800;
    static constexpr float kStartScale = 0.01f;

    FirstTimeAggrement();

    void Show();
    void Hide();
    void OnClick(Element_ element);
    bool isShow() const { return isShow_; }

    std::function<void(Element_)> clickCallback;
    /// Ends the program; the lobby sets how.
    static inline std::function<void()> quitApplication;

private:
    void Init();
    void playShow();

    Element* container_ = nullptr;
    bool isInited_ = false;
    bool isShow_ = false;
    Connections connections_;
};

class UserPrivateAggrementWindow : public scene::Component {
public:
    static constexpr const char* kObjectName = "UserPrivateAggrementWindow";
    static constexpr const char* kLayout = "ui/lobby/first_time_aggrement.xml";
    static constexpr int kSortingOrder = 50;  ///< above the lobby, below the web view

    /// Opens the popup; `agreeCallback` runs once the learner has agreed (the latest one given).
    static void Show(std::function<void()> agreeCallback);
    void OnClick(FirstTimeAggrement::Element_ element);

protected:
    void start() override;
    void onDestroy() override;

private:
    static inline std::function<void()> agreeCallback_;
    Handle<Document> document_;
    Handle<FirstTimeAggrement> ui_;
};

}  // namespace vesk::ui
