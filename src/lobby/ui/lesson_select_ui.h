#pragma once
/// The lesson list screen: the entry's title, a return button, the city icon, the lesson list with its exam-site
/// banner, a text for an empty list, the location request and the proficiency gain popup. The window hands it
/// items, title, scroll target and banner; calls made before the first layout are kept and applied then.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "foundation/data/lesson_catalogue.h"
#include "foundation/ui/element_base.h"
#include "lobby/ui/change_env_view.h"

namespace vesk::ui {

class Label;
class LessonListView;
class LobbyTopIcon;
class CitySelectView;
class LocationRequestView;
class GainProficiencyView;

enum class LessonSelectButton : std::int32_t { ReturnButton = 0, Lesson = 1, ChangeEnv = 2, Locatoin = 3 };

class LessonSelectUI : public ElementBase {
public:
    LessonSelectUI();

    void Init() override;
    void Release() override;

    /// Re-arms the tiles: only the first tile click between two shows is reported.
    void OnShow();
    void OnHide();
    void SetLabel(std::string label);
    void SetData(const std::vector<const LessonData*>* itemSource);
    void ScrollTo(LessonType lesson);
    void ShowChangeEnv(std::optional<std::string> cityName, std::optional<std::string> envName, Attitude btnAttitude,
                       std::string btnText, bool anim);
    void HideChangeEnv();
    /// An empty name keeps the icon's caption.
    void SetSelectedCity(const std::string& cityName);
    void ShowLocationRequestView(std::function<void()> accept, std::function<void()> refuse);
    void ShowGainProficiency(LessonType lesson, const std::string& lessonName, std::int32_t gain);
    /// Lets tiles report again; the window calls it when a click it took led nowhere.
    void ClearClicked() { hasClicked_ = false; }

    std::function<void(LessonSelectButton, std::int32_t)> clickCallback;
    std::function<void(const std::string&, std::int32_t)> citySelectCallback;

    LessonListView* lessonListView() const { return lessonListView_; }
    Label* nolessonLabel() const { return nolessonLabel_; }
    LobbyTopIcon* location() const;
    CitySelectView* citySelectView() const;
    LocationRequestView* locationRequestView() const;
    GainProficiencyView* gainProficiencyView() const;
    bool hasClicked() const { return hasClicked_; }

private:
    void onClicked(LessonSelectButton button, std::int32_t index);
    void DoSetData();
    void showCitySelectView();
    void hideCitySelectView();
    void doShowLocationRequestView();
    void doShowChangeEnv();

    Label* label_ = nullptr;
    Label* nolessonLabel_ = nullptr;
    std::string labelText_;
    LessonListView* lessonListView_ = nullptr;
    std::vector<const LessonData*> itemSource_;
    bool hasItems_ = false;
    LessonType lessonScrollTo_ = LessonType::Invalid;
    Handle<Element> gainProficiencyView_, locationRequestView_, location_, citySelectView_;
    bool showLocationRequestViewAfterInit_ = false;
    std::function<void()> acceptCallback_, refuseCallback_;
    ChangeEnvView::ChangeEnvParameters changeEnvParameters_;
    bool hasClicked_ = false;
    Connections connections_;
};

}  // namespace vesk::ui
