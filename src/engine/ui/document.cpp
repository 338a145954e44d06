/*
 * Gives a tree of elements its root, its own style sheets and its place on a panel. A changed
 * sheet list marks the root's style dirty, and a new sorting order makes the panel sort again.
 * destroy moves ownership from the panel's list to the bin that deleteDestroyed empties later.
 */
#include "engine/ui/document.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/panel.h"

namespace vesk::ui {

void binDocument(std::unique_ptr<Document> document);

Document::Document(std::string name, int sortingOrder)
    : name_(std::move(name)), sortingOrder_(sortingOrder), root_(std::make_unique<Element>("Root")) {
    root_->ownerDocument_ = this;
    root_->setPickingMode(PickingMode::Ignore);
}

Document::~Document() {
    // The sheets are destroyed before root_, so element destructors must no longer find this
    // document.
    root_->ownerDocument_ = nullptr;
}

void Document::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (panel_) panel_->sortDocuments();
}

void Document::addStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    if (!sheet || std::ranges::find(sheets_, sheet) != sheets_.end()) return;
    sheets_.push_back(std::move(sheet));
    root_->markStyleDirty();
}

void Document::removeStyleSheet(const StyleSheet& sheet) {
    if (std::erase_if(sheets_, [&](const auto& s) { return s.get() == &sheet; })) root_->markStyleDirty();
}

PseudoState Document::usedStates() const {
    PseudoState used = elementStates_;
    for (const auto& sheet : sheets_) used = used | sheet->usedStates();
    return used;
}

void Document::destroy() {
    if (!panel_) {
        log::warn("document \"{}\" is on no panel; its owner deletes it", name_);
        return;
    }
    auto& list = panel_->documents_;
    auto it = std::ranges::find_if(list, [&](const auto& d) { return d.get() == this; });
    // Held in a local before the erase, or erasing the slot would delete this document here.
    auto self = std::move(*it);
    list.erase(it);
    panel_->layoutDirty_ = true;
    root_->setPanel(nullptr);
    panel_ = nullptr;
    binDocument(std::move(self));
}

}  // namespace vesk::ui
