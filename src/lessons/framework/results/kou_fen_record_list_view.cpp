/*
 * Shows a run's deductions through rows that the list binds again to other indices as it scrolls.
 * SetData keeps the shared records and refreshes the list; BindItem then fills a row from them and
 * hooks its touch to OnItemPointerDown, which moves the selection and reports it. The selected
 * index is what counts, while the handle beside it merely remembers which row was last
 * highlighted.
 */
#include "lessons/framework/results/kou_fen_record_list_view.h"

#include "engine/core/log.h"

namespace vesk {

using RecordItemView = KouFenRecordListView::RecordItemView;

RecordItemView::RecordItemView(bool isHeader) : ui::Element("RecordItemView") {
    addClass(RootUSS);
    background_ = &make<ui::Element>();
    background_->setName("Background");
    background_->addClass(BackgroundUSS);
    auto label = [this](const char* name, const char* style) {
        auto& made = background_->make<ui::Label>();
        made.setName(name);
        made.addClass(style);
        made.setPickingMode(ui::PickingMode::Ignore);
        made.setMaxLines(1);
        return &made;
    };
    reason_ = label("Reason", ReasonUSS);
    point_ = label("Point", isHeader ? TimesUSS : PointUSS);
    times_ = label("Times", TimesUSS);
    pointerDown_ = on(ui::PointerEventType::Down, [this](ui::PointerEvent&) {
        if (pointerDownCallback) {
            // Called through a copy, since a rebind of this row started by the handler resets
            // pointerDownCallback, which would destroy the function while it runs.
            auto callback = pointerDownCallback;
            callback(*this, index_);
        }
    });
}

void RecordItemView::Set(std::string reasonText, std::string pointText, std::string timesText) {
    reason_->setText(std::move(reasonText));
    point_->setText(std::move(pointText));
    times_->setText(std::move(timesText));
}

void RecordItemView::Set(const KouFenRecord::Record& record, int recordIndex) {
    index_ = recordIndex;
    Set(record.reason, std::to_string(record.point), std::to_string(record.times));
}

void RecordItemView::Clear() {
    index_ = -1;
    Set({}, {}, {});
    SetSelected(false);
}

void RecordItemView::SetSelected(bool selected) {
    background_->enableClass(BackgroundSelected, selected);
}

bool RecordItemView::selected() const {
    return background_->hasClass(BackgroundSelected);
}

KouFenRecordListView::KouFenRecordListView() : ui::Element("KouFenRecordListView") {
    addClass(RootUSS);
    labelLine_ = &make<RecordItemView>(true);
    labelLine_->setName("Label");
    labelLine_->Set("项目", "扣分", "次数");
    listView_ = &make<ui::ListView>();
    listView_->setName("ListView");
    listView_->addClass(ListUSS);
    listView_->setRowHeight(kRowHeight);
    listView_->makeItem = [this] { return MakeItem(); };
    listView_->bindItem = [this](ui::Element& row, std::size_t index) { BindItem(row, index); };
}

const std::vector<KouFenRecord::Record>* KouFenRecordListView::records() const {
    // Borrowed from the object kouFenRecords_ keeps alive, so the pointer must not be held past
    // SetData or Release.
    return kouFenRecords_ ? &kouFenRecords_->records() : nullptr;
}

void KouFenRecordListView::SetData(std::shared_ptr<const KouFenRecord> records) {
    kouFenRecords_ = std::move(records);
    // Another run's table: its first row is the one whose photos the page shows.
    selectedIndex_ = 0;
    selectedItem_.reset();
    // The parameter hides the method of the same name, hence this->; the parameter has also been
    // moved from by now.
    auto* list = this->records();
    listView_->setItemCount(list ? list->size() : 0);
    listView_->refreshItems();
}

std::unique_ptr<ui::Element> KouFenRecordListView::MakeItem() {
    auto row = std::make_unique<RecordItemView>(false);
    row->setName("Item");
    return row;
}

void KouFenRecordListView::BindItem(ui::Element& element, std::size_t index) {
    auto* row = dynamic_cast<RecordItemView*>(&element);
    if (!row) return;
    auto* list = records();
    // Dropped before the checks, so that a row left empty reports no touch for the record it
    // showed earlier.
    row->pointerDownCallback = nullptr;
    // A row is reused for other indices as the list scrolls: what it showed before must never stay.
    if (!list || index >= list->size() || (*list)[index].id < 0) {
        row->Clear();
        return;
    }
    auto recordIndex = static_cast<int>(index);
    row->Set((*list)[index], recordIndex);
    row->pointerDownCallback = [this](RecordItemView& touched, int touchedIndex) {
        OnItemPointerDown(touched, touchedIndex);
    };
    // The highlight follows the index, not the row: with 3 selected, a row rebound from 3 to 9
    // loses it, and the row next bound to 3 gains it.
    bool selected = recordIndex == selectedIndex_;
    row->SetSelected(selected);
    if (selected) selectedItem_ = Handle<ui::Element>(row);
}

void KouFenRecordListView::OnItemPointerDown(RecordItemView& row, int index) {
    if (index != selectedIndex_) {
        // Must come before the new selection: a row scrolled from the selected index 3 to 9 can
        // still be the remembered one, and touching it then makes old and new the same row.
        if (auto* old = dynamic_cast<RecordItemView*>(selectedItem_.get())) old->SetSelected(false);
        selectedItem_ = Handle<ui::Element>(&row);
        row.SetSelected(true);
        selectedIndex_ = index;
        if (selectedChangedCallback) {
            auto callback = selectedChangedCallback;
            callback(index);
        }
    }
    log::info("Pointer down: {}", index);
}

KouFenRecordListView::RecordItemView* KouFenRecordListView::rowFor(int index) const {
    // A negative index would wrap to a huge value in the cast to size_t.
    if (index < 0) return nullptr;
    return dynamic_cast<RecordItemView*>(listView_->rowFor(static_cast<std::size_t>(index)));
}

void KouFenRecordListView::Release() {
    selectedChangedCallback = nullptr;
    kouFenRecords_.reset();
    selectedItem_.reset();
    listView_->setItemCount(0);
    listView_->refreshItems();
}

}  // namespace vesk
