/*
 * Filters a list of tips against those already shown.
 */
#include "foundation/settings/tip_status_data.h"

#include <algorithm>

namespace vesk {

// With A shown, the list B, A, C gives B, C.
std::vector<TipType> TipStatusData::GetUnDisplayedTips(const std::vector<TipType>* allTips) const {
    std::vector<TipType> out;
    if (!allTips) return out;
    for (TipType tip : *allTips)
        if (std::find(displayedTips.begin(), displayedTips.end(), tip) == displayedTips.end()) out.push_back(tip);
    return out;
}

}  // namespace vesk
