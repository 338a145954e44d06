#pragma once
/// The lesson list of the chosen entry for the learner's licence, with the proficiency on each tile. It adapts the
/// catalogue's list to the licence, the gearbox and the exam site, offers the city's Subject 2 exam site, asks for
/// the device's location at most every 12 hours while no city is known, and after a lesson shows the proficiency
/// gained and may ask for a store rating. A tile leads to the mode choice, or straight into lessons of a fixed
/// mode.

#include <any>
#include <chrono>
#include <memory>
#include <vector>

#include "foundation/data/lesson_catalogue.h"
#include "lobby/lobby_window.h"
#include "lobby/ui/lesson_select_ui.h"

namespace vesk::lobby {

class LessonSelectWindow : public LobbyWindow {
public:
    static constexpr std::chrono::hours kLocationRequestInterval{12};
    static constexpr std::int32_t kRatingDelayMs = 1500;

    explicit LessonSelectWindow(LobbyUIManager& manager);

    void Init() override;
    void OnShow(const std::any& parameters) override;
    void OnHide() override;
    void Update() override;
    void Release() override;

    void OnClicked(ui::LessonSelectButton button, std::int32_t index);
    void onCitySelected(const std::string& cityName, std::int32_t cityCode);

    const std::vector<const ui::LessonData*>& data() const { return data_; }
    ui::LessonSelectUI* ui() const { return ui_.get(); }

    /// The lists of each entry, as the learner's licence, gearbox and exam site shape them.
    static std::vector<ui::LessonData*> GetK2Data();
    static std::vector<ui::LessonData*> GetB2K2Data();
    static std::vector<ui::LessonData*> GetK3Data();
    static std::vector<ui::LessonData*> GetB2K3Data();

private:
    void buildList();
    void DoOnClicked();
    void showRealEnvIfAvailable(bool anim);
    static bool isHaveRealEnv(Chapter chapter);
    void RefreshExp(const std::vector<ui::LessonData*>& list);
    std::vector<ui::LessonData*> GetBasicPracticeData();
    std::vector<ui::LessonData*> GetAdvancedPracticeData();
    void addToBeContinuedLesson(std::vector<ui::LessonData*>& list);
    void checkGain();
    void requestLocation();

    Handle<ui::LessonSelectUI> ui_;
    std::vector<const ui::LessonData*> data_;
    const ui::LessonData* selectedLesson_ = nullptr;
    std::unique_ptr<ui::LessonData> toBeContinued_;
};

}  // namespace vesk::lobby
