#pragma once
/// The task picker of the driving screen: a popup "任务选择" lists the tasks, each with "选取"; a pick fades the popup
/// out while a copy of the picked entry flies into the small current-task box and shrinks there, and the box fades
/// in with the task's description and a running spinner. The view reports the picked task's place in the list.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "foundation/ui/plain_elements.h"
#include "foundation/ui/popup_view_base.h"
#include "lessons/framework/lesson/task_item.h"

namespace vesk::ui {

/// One entry of the list: "任务：" and the short name, with its pick button.
class TaskItem : public PopupViewBase {
public:
    static constexpr const char* RootUSS = "TaskView_AllTasks_Item";
    static constexpr const char* ContentUSS = "TaskView_AllTasks_Item_Content";
    static constexpr const char* LabelUSS = "TaskView_AllTasks_Item_Text";
    static constexpr double kMoveScale = 0.5;

    TaskItem() : TaskItem(-1, {}, {}, 0, false) {}
    TaskItem(int id, std::string desc, std::string detail, int showDelay, bool animShow);

    void SetData(int id, std::string desc, int showDelay, bool animShow);
    /// Flies to `worldPos` (panel units) and shrinks to half over `moveMs`, waits `standbyMs`, fades out over
    /// `fadeoutMs` and leaves the tree.
    void MoveTo(Vec2 worldPos, double moveMs, double standbyMs, double fadeoutMs);

    int ID() const { return id_; }
    const std::string& Desc() const { return desc_; }
    const std::string& Detail() const { return detail_; }
    std::function<void(int)> AcceptCallback;

private:
    Label* label_ = nullptr;
    int id_ = -1;
    std::string desc_, detail_;
};

/// The list popup.
class AllTasks : public PopupViewBase {
public:
    static constexpr const char* RootUSS = "TaskView_AllTasks";
    static constexpr const char* ContentUSS = "TaskView_AllTasks_Content";
    static constexpr const char* TitleUSS = "TaskView_AllTasks_Title";
    static constexpr const char* ScrollViewUSS = "TaskView_AllTasks_ScrollView";
    static constexpr int kEntryDelayMs = 25;  ///< between two entries' entrances
    static constexpr double kShakeMs = 600;
    static constexpr float kShakeStrength = 10;
    static constexpr int kShakeVibrations = 12;

    AllTasks();
    void Show(const std::vector<vesk::TaskItem>& tasks);
    void Reset() override;
    void onAccepted(int i);

    const std::vector<TaskItem*>& items() const { return items_; }
    std::function<void(int, TaskItem&)> AcceptCallback;

protected:
    void OnClicked(PointerEvent& event) override;

private:
    ScrollView* scrollView_ = nullptr;
    std::vector<vesk::TaskItem> tasks_;
    std::vector<TaskItem*> items_;
    bool accepting_ = false;  ///< a pick is taken once a show
};

/// The small box of the task being driven.
class CurTask : public ElementBase {
public:
    static constexpr const char* RootUSS = "TaskView_CurTask";
    static constexpr const char* ItemUSS = "TaskView_CurTask_Item";
    static constexpr const char* DescUSS = "TaskView_CurTask_Item_Desc";
    static constexpr const char* SpinnerUSS = "TaskView_CurTask_Item_Spinner";

    CurTask();
    /// The middle of the box, in panel units.
    Vec2 GetNewItemPos() const;
    void SetTask(int id, const std::string& desc, bool fadein, double fadeinMs, double delayMs);
    void Reset();
    int ID() const { return id_; }
    const Label* label() const { return label_; }

private:
    Element* item_ = nullptr;
    Label* label_ = nullptr;
    Element* spinner_ = nullptr;
    Handle<ScheduledItem> spin_;
    int id_ = -1;
};

class TaskView : public ElementBase {
public:
    static constexpr const char* RootUSS = "TaskView";
    static constexpr std::string_view kStyle = "ui/lesson/popups/task_view.css";
    static constexpr double kFadeOutMs = 250;
    static constexpr double kFlyAfterMs = 150;
    static constexpr double kFlyMs = 500;
    static constexpr double kStandbyMs = 10;
    static constexpr double kCloneFadeMs = 200;
    static constexpr double kBoxFadeInMs = 200;
    static constexpr double kBoxDelayMs = 510;

    TaskView();
    void ShowTasks(const std::vector<vesk::TaskItem>& tasks, std::function<void(int)> callback);
    void Reset();
    CurTask& curTask() const { return *curTask_; }
    AllTasks* allTasks() const { return allTasks_; }
    void Release() override { acceptCallback = nullptr; }

    std::function<void(int)> acceptCallback;

private:
    void taskAcceptCallback(int i, TaskItem& item);

    CurTask* curTask_ = nullptr;
    AllTasks* allTasks_ = nullptr;
};

}  // namespace vesk::ui
