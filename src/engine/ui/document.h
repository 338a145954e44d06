#pragma once
/// A document: one tree of elements on the panel, with its own style sheets and a place in the panel's sorting
/// order (higher draws above and takes pointers first).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/element.h"
#include "engine/ui/style/style_sheet.h"

namespace vesk::ui {

class Document : public Trackable {
public:
    explicit Document(std::string name = {}, int sortingOrder = 0);
    ~Document() override;

    const std::string& name() const { return name_; }
    /// The root fills the panel and takes no pointers itself.
    Element& root() const { return *root_; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    /// Sheets apply in the order they were added; a later rule of the same specificity wins.
    void addStyleSheet(std::shared_ptr<const StyleSheet> sheet);
    void removeStyleSheet(const StyleSheet& sheet);
    const std::vector<std::shared_ptr<const StyleSheet>>& styleSheets() const { return sheets_; }
    /// The pseudo-classes its sheets and its elements' sheets select on; a change of another state needs no new
    /// style.
    PseudoState usedStates() const;
    /// Remembers states that an element's sheet in this document selects on.
    void noteStates(PseudoState states) { elementStates_ = elementStates_ | states; }

    Panel* panel() const { return panel_; }
    /// Takes the document off its panel now and deletes it at the end of the frame.
    void destroy();

private:
    friend class Panel;
    std::string name_;
    int sortingOrder_ = 0;
    std::unique_ptr<Element> root_;
    std::vector<std::shared_ptr<const StyleSheet>> sheets_;
    Panel* panel_ = nullptr;
    PseudoState elementStates_ = PseudoState::None;
};

}  // namespace vesk::ui
