/*
 * Lays lessons out in rows of three tiles and keeps track of the tile for the lesson chosen in
 * Context. SetData cuts the list into RowData, and RefreshData then rebuilds the rows through
 * MakeItem and BindItem. The banner lives in the same scroll content as the rows, so a rebuild
 * removes it too and it has to be shown after the data is set. RowData holds plain pointers to the
 * lessons, which must outlive the list's use of them.
 */
#include "lobby/ui/lesson_list_view.h"

#include "engine/core/log.h"
#include "engine/ui/widgets/scroll_view.h"
#include "foundation/data/context.h"
#include "lobby/ui/lesson_item_view.h"

namespace vesk::ui {

namespace {
LessonItemView::Mode modeOf(LessonType lesson) {
    switch (lesson) {
        case LessonType::K2RealEnv:
        case LessonType::K3RealEnv: return LessonItemView::Mode::RealEnvLessonEntry;
        case LessonType::ToBeContinued: return LessonItemView::Mode::ToBeContined;
        default: return LessonItemView::Mode::NormalLesson;
    }
}
}  // namespace

LessonListView::LessonListView() : ElementBase(false, false, "LessonListView") {
    listView_ = &make<ScrollView>(ScrollDirection::Vertical);
    listView_->setName("ListView");
    listView_->addClass(kListUss);
}

LessonItemView* LessonListView::selectedItem() const {
    return static_cast<LessonItemView*>(selectedItem_.get());
}

void LessonListView::SetData(const std::vector<const LessonData*>* items) {
    if (!items) {
        log::error("LessonListView itemSource is null.");
        return;
    }
    rowData_.clear();
    for (std::size_t start = 0; start < items->size(); start += ItemCountPerRow) {
        RowData row;
        // Places past the end become null: seven lessons make three rows, the last holding lesson
        // 6 and two nulls.
        for (std::size_t i = 0; i < ItemCountPerRow; ++i)
            row.lessonData[i] = start + i < items->size() ? (*items)[start + i] : nullptr;
        rowData_.push_back(row);
    }
    RefreshData();
    // Before Init the offset is left alone; Init does any scrolling that was asked for earlier.
    if (IsInited()) listView_->setScrollOffset(0);
}

void LessonListView::RefreshData() {
    listView_->content().clear();
    // The clear above removed the banner and the old tiles, so both handles are dropped before new
    // tiles are bound.
    changeEnvView_.reset();
    selectedItem_.reset();
    for (std::size_t i = 0; i < rowData_.size(); ++i) {
        auto row = MakeItem();
        BindItem(*row, i);
        // The pointer is taken before the row is moved into the content. The move hands over
        // ownership and not the object, so it stays valid until the next clear.
        rowData_[i].visualElement = row.get();
        listView_->content().add(std::move(row));
    }
}

std::unique_ptr<Element> LessonListView::MakeItem() {
    auto row = std::make_unique<Element>();
    row->setName("ListRow");
    row->addClass(kRowUss);
    for (int i = 0; i < ItemCountPerRow; ++i) {
        auto& tile = row->make<LessonItemView>();
        // Tiles start hidden, and BindItem reveals only those that have a lesson, so the places
        // after the last lesson stay blank.
        tile.setStyle(StyleProperty::Visibility, StyleValue(static_cast<int>(Visibility::Hidden)));
    }
    return row;
}

void LessonListView::BindItem(Element& row, std::size_t rowNumber) {
    if (rowNumber >= rowData_.size()) {
        log::error("LessonListView BindItem index out of range.");
        return;
    }
    const LessonType selected = Context::selectedLesson.lesson;
    for (std::size_t i = 0; i < ItemCountPerRow && i < row.childCount(); ++i) {
        auto* tile = dynamic_cast<LessonItemView*>(&row.child(i));
        const LessonData* item = rowData_[rowNumber].lessonData[i];
        if (!tile || !item) continue;
        tile->setStyle(StyleProperty::Visibility, StyleValue(static_cast<int>(Visibility::Visible)));
        auto mode = modeOf(item->lesson);
        tile->SetMode(mode);
        // The place in the whole list, not in the row: row 2, place 1 gives 2 * 3 + 1 = 7.
        // Listeners use it to find the lesson in the list given to SetData.
        tile->index = static_cast<std::int32_t>(rowNumber * ItemCountPerRow + i);
        tile->setTitle(item->title);
        tile->setImage(item->image);
        tile->ClickCallback = [this](std::int32_t index) { invokeSlot(OnItemClicked, index); };
        // An exam-site entry shows a city instead of a proficiency. Leaving here also means its
        // tile never gets a lesson and cannot become the selected one.
        if (mode == LessonItemView::Mode::RealEnvLessonEntry) {
            tile->setCityName(item->city);
            continue;
        }
        tile->setExp(item->exp);
        // Compares the lesson the tile showed before this binding, so it has to run before
        // setLesson. It drops a selection that the tile may no longer deserve; the line after
        // setLesson restores it if the lesson still matches.
        if (tile->lesson() == selected && selectedItem_.get() == tile) selectedItem_.reset();
        tile->setLesson(item->lesson);
        if (item->lesson == selected) selectedItem_ = Handle<Element>(tile);
    }
}

// Remembers the lesson so that Init can repeat the scroll, since a call may come before the list
// is ready. If a lesson occurs more than once, the last row holding it wins.
void LessonListView::ScrollTo(LessonType lesson) {
    lessonToScrollTo_ = lesson;
    Element* target = nullptr;
    for (const auto& row : rowData_)
        for (const auto* item : row.lessonData)
            if (item && item->lesson == lesson) target = row.visualElement;
    if (target) listView_->scrollTo(*target);
}

void LessonListView::Init() {
    ElementBase::Init();
    if (lessonToScrollTo_ == LessonType::Invalid) return;
    ScrollTo(lessonToScrollTo_);
    lessonToScrollTo_ = LessonType::Invalid;
}

void LessonListView::ShowChangeEnvView(const ChangeEnvView::ChangeEnvParameters& p) {
    auto view = std::make_unique<ChangeEnvView>();
    view->SetLabel(p.cityName.value_or(""), p.envName.value_or(""));
    view->SetBtnText(p.btnText);
    view->SetBtnAttitude(p.btnAttitude);
    auto& ref = static_cast<ChangeEnvView&>(listView_->content().insert(0, std::move(view)));
    changeEnvView_ = Handle<ChangeEnvView>(&ref);
    ref.AnimShow(p.anim);
    ref.btnClickCallback = [this] { invokeSlot(changeEnvClickCallback); };
}

void LessonListView::HideChangeEnvView() {
    if (auto* view = changeEnvView_.get()) {
        // The banner is released while it still exists, then destroyed, and the handle is cleared
        // last.
        view->Release();
        view->destroy();
    }
    changeEnvView_.reset();
}

// The argument is not used: the position is that of the selected tile, whichever lesson is asked
// for.
Vec2 LessonListView::GetExpTextPos(LessonType) const {
    auto* item = selectedItem();
    return item ? item->GetExpTextPos() : Vec2(0, 0);
}

// Changes the tile alone, not the LessonData behind it, which is const here. A tile at 45 with a
// gain of 10 shows 55, and its tint follows through setExp.
void LessonListView::SetGainedExp(LessonType lesson, std::int32_t gained) {
    auto* item = selectedItem();
    if (item && item->lesson() == lesson) item->setExp(item->exp() + gained);
}

void LessonListView::Release() {
    HideChangeEnvView();
    OnItemClicked = nullptr;
    changeEnvClickCallback = nullptr;
    listView_->content().clear();
    // The rows' visualElement pointers lead into the content just cleared, so they must go with
    // it.
    rowData_.clear();
}

}  // namespace vesk::ui
