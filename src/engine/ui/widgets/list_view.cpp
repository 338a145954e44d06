/*
 * Shows a long list with just enough row elements to cover the view. The content is given the full
 * height of all items so that scrolling has its true range, and rows are placed in it absolutely
 * by index. Scrolling and geometry changes reassign rows that left the view, while a new count, a
 * new row height or a refresh also binds the rows that stay. Selection is kept as an index, not on
 * a row, so it survives reuse.
 */
#include "engine/ui/widgets/list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/widgets/widgets.h"

namespace vesk::ui {

ListView::ListView(std::string typeName) : Element(std::move(typeName)) {
    addClass("list-view");
    scroll_ = &make<ScrollView>();
    scroll_->setStyle("flex-grow", "1");
    scroll_->content().setStyle(StyleProperty::Height, Length::px(0));
    connections_ += scroll_->scrolled.connect([this](float) { updateRows(false); });
    connections_ +=
        scroll_->geometryChanged.connect([this](const render::Rect&, const render::Rect&) { updateRows(false); });
}

void ListView::setItemCount(std::size_t count) {
    count_ = count;
    scroll_->content().setStyle(StyleProperty::Height, Length::px(static_cast<float>(count_) * rowHeight_));
    // `count_` is already the new one, so a selection past the end is cleared, and listeners are
    // told.
    if (selected_ >= static_cast<int>(count_)) setSelectedIndex(kNoSelection);
    updateRows(true);
}

void ListView::setRowHeight(float height) {
    rowHeight_ = std::max(1.0f, height);
    setItemCount(count_);
}

void ListView::refreshItems() {
    updateRows(true);
}

void ListView::setSelectedIndex(int index, bool notify) {
    // An index out of range clears the selection instead of being clamped.
    if (index < 0 || index >= static_cast<int>(count_)) index = kNoSelection;
    if (index == selected_) return;
    selected_ = index;
    for (auto& row : rows_)
        row->element->enableClass("selected", row->index && static_cast<int>(*row->index) == selected_);
    if (notify) selectionChanged(selected_);
}

Element* ListView::rowFor(std::size_t index) const {
    for (const auto& row : rows_)
        if (row->index == index) return row->element;
    // Hidden rows hold no index, so they never match.
    return nullptr;
}

void ListView::updateRows(bool rebindAll) {
    float view = scroll_->contentRect().height;
    float offset = std::max(0.0f, scroll_->scrollOffset());
    // With rows of 88, an offset of 200 and a view of 300, `first` is 2 and `end` is 6, so rows 2
    // to 5 are shown, the partly visible ones included.
    std::size_t first = std::min(count_, static_cast<std::size_t>(std::floor(offset / rowHeight_)));
    std::size_t end = std::min(count_, static_cast<std::size_t>(std::ceil((offset + view) / rowHeight_)));
    if (view <= 0) end = first;  // not laid out yet

    // Rows whose index stays in view keep their binding; the others are free for the indices newly shown.
    std::vector<Row*> free;
    for (auto& row : rows_) {
        if (!row->index || *row->index < first || *row->index >= end) {
            row->index.reset();
            free.push_back(row.get());
        }
    }
    for (std::size_t i = first; i < end; ++i) {
        Row* row = nullptr;
        bool bind = rebindAll;
        for (auto& r : rows_)
            if (r->index == i) row = r.get();
        if (!row) {
            bind = true;
            if (!free.empty()) {
                row = free.back();
                free.pop_back();
            } else {
                // `free` is empty on this path, so returning early leaves no row that still had to
                // be hidden.
                if (!makeItem) return;
                auto made = makeItem();
                if (!made) return;
                Element& e = scroll_->content().add(std::move(made));
                e.addClass("list-row");
                e.setStyle("position", "absolute");
                e.setStyle("left", "0");
                e.setStyle("right", "0");
                // Each row has its own allocation because the click handler keeps its pointer,
                // which must hold when `rows_` grows.
                rows_.push_back(std::make_unique<Row>(Row{&e, std::nullopt, {}}));
                row = rows_.back().get();
                row->click = e.on(PointerEventType::Click, [this, row](PointerEvent&) {
                    if (row->index) setSelectedIndex(static_cast<int>(*row->index));
                });
            }
        }
        row->index = i;
        row->element->setStyle(StyleProperty::Top, Length::px(static_cast<float>(i) * rowHeight_));
        row->element->setStyle(StyleProperty::Height, Length::px(rowHeight_));
        row->element->setStyle("display", "flex");
        // A reused row may carry the class from its former index, so it is set afresh.
        row->element->enableClass("selected", static_cast<int>(i) == selected_);
        if (bind && bindItem) {
            // The copy keeps the function alive while it runs, even if it replaces `bindItem`.
            auto b = bindItem;
            b(*row->element, i);
        }
    }
    // Spare rows are hidden, not removed, and wait for the next index that needs one.
    for (Row* row : free) row->element->setStyle("display", "none");
}

bool ListView::setAttribute(std::string_view name, std::string_view value) {
    if (name == "row-height") {
        setRowHeight(parseNumber(name, value));
    } else if (name == "item-count") {
        // A negative count becomes 0 before the cast, as it has no unsigned equivalent.
        setItemCount(static_cast<std::size_t>(std::max(0.0f, parseNumber(name, value))));
    } else {
        return Element::setAttribute(name, value);
    }
    return true;
}

}  // namespace vesk::ui
