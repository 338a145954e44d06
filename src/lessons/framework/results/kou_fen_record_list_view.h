#pragma once
/// The table of a failed run's deductions: a header, then one row per deduction code with its reason, points and
/// count. Touching a row selects it and reports its index, so that the photos beside it can follow. The rows read
/// the run's records as they are now: records a restart has freed show as empty rows.

#include <functional>
#include <memory>

#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/list_view.h"
#include "lessons/framework/exam/kou_fen_record.h"

namespace vesk {

class KouFenRecordListView : public ui::Element {
public:
    static constexpr const char* RootUSS = "RecordListContainer";
    static constexpr const char* ListUSS = "RecordList";
    static constexpr float kRowHeight = 70;  ///< panel units

    /// One row of the table, or its header.
    class RecordItemView : public ui::Element {
    public:
        static constexpr const char* RootUSS = "KouFenRecordItem";
        static constexpr const char* BackgroundUSS = "KouFenRecordItem_Background";
        static constexpr const char* BackgroundSelected = "KouFenRecordItem_Selected";
        static constexpr const char* ReasonUSS = "KouFenRecordItem_Reason";
        static constexpr const char* PointUSS = "KouFenRecordItem_Point";
        static constexpr const char* TimesUSS = "KouFenRecordItem_Times";

        explicit RecordItemView(bool isHeader = false);

        void Set(std::string reasonText, std::string pointText, std::string timesText);
        void Set(const KouFenRecord::Record& record, int recordIndex);
        /// No record: empty texts, unselected, index -1.
        void Clear();
        void SetSelected(bool selected);
        bool selected() const;
        int index() const { return index_; }

        std::function<void(RecordItemView&, int)> pointerDownCallback;
        ui::Label& reason() const { return *reason_; }
        ui::Label& point() const { return *point_; }
        ui::Label& times() const { return *times_; }
        ui::Element& background() const { return *background_; }

    private:
        ui::Element* background_;
        ui::Label* reason_;
        ui::Label* point_;
        ui::Label* times_;
        int index_ = -1;
        Connection pointerDown_;
    };

    KouFenRecordListView();

    /// Shows `records` from the first row, which is selected; none shows an empty table.
    void SetData(std::shared_ptr<const KouFenRecord> records);
    int selectedIndex() const { return selectedIndex_; }
    ui::ListView& listView() const { return *listView_; }
    RecordItemView& labelLine() const { return *labelLine_; }
    /// The row in view that shows `index`, if any.
    RecordItemView* rowFor(int index) const;
    void Release();

    std::function<void(int)> selectedChangedCallback;

private:
    std::unique_ptr<ui::Element> MakeItem();
    void BindItem(ui::Element& row, std::size_t index);
    void OnItemPointerDown(RecordItemView& row, int index);
    const std::vector<KouFenRecord::Record>* records() const;

    ui::ListView* listView_;
    std::shared_ptr<const KouFenRecord> kouFenRecords_;
    RecordItemView* labelLine_;
    int selectedIndex_ = 0;
    Handle<ui::Element> selectedItem_;
};

}  // namespace vesk
