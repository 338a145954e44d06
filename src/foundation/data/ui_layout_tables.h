#pragma once
/// The layout documents of a scene's windows, by window number, with the panel settings they share. The lobby and
/// the lesson scene each have one table.

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/data/asset_ref.h"

namespace vesk::data {

struct UILayoutTable {
    AssetRef panelSettings;
    std::vector<AssetRef> visualTreeAssets;  ///< indexed by window number

    /// The layout of a window, or none for a number outside the table.
    const AssetRef* GetVisualTreeAssets(int window) const {
        if (window < 0 || static_cast<std::size_t>(window) >= visualTreeAssets.size()) return nullptr;
        return &visualTreeAssets[static_cast<std::size_t>(window)];
    }
};

struct LobbyUIData : UILayoutTable {};
struct LessonUIData : UILayoutTable {};

/// A plain list of references, such as a practice's announcements.
struct SimpleArrayData {
    std::vector<AssetRef> data;

    /// The reference at the index, or none outside the list.
    const AssetRef* get(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= data.size()) return nullptr;
        return &data[static_cast<std::size_t>(index)];
    }
};

}  // namespace vesk::data
