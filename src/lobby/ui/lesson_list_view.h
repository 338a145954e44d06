#pragma once
/// The lesson list: rows of three tiles in a vertical scroll, with the exam-site banner above the rows when one is
/// asked for. Items are the catalogue's own entries, so that the proficiency written on them is the one shown.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "foundation/data/lesson_catalogue.h"
#include "foundation/ui/element_base.h"
#include "lobby/ui/change_env_view.h"

namespace vesk::ui {

class ScrollView;
class LessonItemView;

struct RowData {
    std::array<const LessonData*, 3> lessonData{};  ///< null where the list ends
    Element* visualElement = nullptr;
};

class LessonListView : public ElementBase {
public:
    static constexpr int ItemCountPerRow = 3;
    static constexpr const char* kListUss = "LessonList";
    static constexpr const char* kRowUss = "LessonList_Row";

    LessonListView();

    /// Rebuilds every row; none for a missing list, which is logged.
    void SetData(const std::vector<const LessonData*>* items);
    void ScrollTo(LessonType lesson);
    void ShowChangeEnvView(const ChangeEnvView::ChangeEnvParameters& parameters);
    void HideChangeEnvView();
    /// The centre of the selected tile's picture in panel units; (0, 0) without one.
    Vec2 GetExpTextPos(LessonType lesson) const;
    /// Raises the proficiency shown on the selected tile when it shows `lesson`.
    void SetGainedExp(LessonType lesson, std::int32_t gained);

    void Init() override;
    void Release() override;

    std::function<void(std::int32_t)> OnItemClicked;
    std::function<void()> changeEnvClickCallback;

    const std::vector<RowData>& rowData() const { return rowData_; }
    ScrollView& listView() const { return *listView_; }
    LessonItemView* selectedItem() const;
    ChangeEnvView* changeEnvView() const { return changeEnvView_.get(); }

private:
    void RefreshData();
    std::unique_ptr<Element> MakeItem();
    void BindItem(Element& row, std::size_t rowNumber);
    void scrollToPending();

    ScrollView* listView_;
    std::vector<RowData> rowData_;
    LessonType lessonToScrollTo_ = LessonType::Invalid;
    Handle<Element> selectedItem_;
    Handle<ChangeEnvView> changeEnvView_;
};

}  // namespace vesk::ui
