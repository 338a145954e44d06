#pragma once
/// A list of rows of one fixed height in a vertical scroll view. Only the rows in view exist: `makeItem` makes a
/// row when one more is needed and `bindItem` fills a row for an index, again whenever scrolling shows that row
/// for another index. A tap selects a row (`.list-row.selected`).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/element.h"
#include "engine/ui/widgets/scroll_view.h"

namespace vesk::ui {

class ListView : public Element {
public:
    static constexpr float kDefaultRowHeight = 88;  ///< panel units
    static constexpr int kNoSelection = -1;

    explicit ListView(std::string typeName = "ListView");

    std::function<std::unique_ptr<Element>()> makeItem;
    std::function<void(Element& row, std::size_t index)> bindItem;

    std::size_t itemCount() const { return count_; }
    void setItemCount(std::size_t count);
    float rowHeight() const { return rowHeight_; }
    void setRowHeight(float height);
    /// Binds every row in view again, as after a change of the items.
    void refreshItems();

    int selectedIndex() const { return selected_; }
    /// Selects an index, or nothing with `kNoSelection`; `selectionChanged` is told only with `notify` and a change.
    void setSelectedIndex(int index, bool notify = true);
    Signal<int> selectionChanged;

    ScrollView& scrollView() const { return *scroll_; }
    /// The row showing an index, when it is in view.
    Element* rowFor(std::size_t index) const;

    bool setAttribute(std::string_view name, std::string_view value) override;

private:
    struct Row {
        Element* element;
        std::optional<std::size_t> index;
        Connection click;
    };
    /// Makes, binds and places the rows that the current offset shows.
    void updateRows(bool rebindAll);

    ScrollView* scroll_;
    std::size_t count_ = 0;
    float rowHeight_ = kDefaultRowHeight;
    int selected_ = kNoSelection;
    std::vector<std::unique_ptr<Row>> rows_;
    Connections connections_;
};

}  // namespace vesk::ui
