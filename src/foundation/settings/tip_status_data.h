#pragma once
/// Which first-time tips this learner has already seen, in the order they were first shown.

#include <optional>
#include <vector>

#include "foundation/settings/settings_enums.h"

namespace vesk {

class TipStatusData {
public:
    TipStatusData() = default;
    /// No list starts an empty one.
    explicit TipStatusData(std::optional<std::vector<TipType>> displayedTips)
        : displayedTips(displayedTips ? std::move(*displayedTips) : std::vector<TipType>{}) {}

    /// The tips of `allTips`, in its order, not yet shown; a tip listed twice comes twice. No list gives none.
    std::vector<TipType> GetUnDisplayedTips(const std::vector<TipType>* allTips) const;
    /// Marks a tip as shown; the caller stores the record again to keep it.
    void SetDisplayed(TipType tip) { displayedTips.push_back(tip); }
    std::vector<TipType>& GetDisplayed() { return displayedTips; }

    std::vector<TipType> displayedTips;
};

}  // namespace vesk
