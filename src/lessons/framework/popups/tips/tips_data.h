#pragma once
/// The texts of the first-time tips and the control each one explains, as the packaged asset "tipsdata" holds them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_store.h"
#include "foundation/data/lesson_enums.h"

namespace vesk {

/// What a tip points at.
enum class TipTarget {
    CenterEmptySpace = 0,
    SceneViewing_JoyStick = 1,
    SceneViewing_HeightSlider = 2,
    None = 3,
    LessonUI_SwitchCammera = 4
};

/// Which button closed a tip.
enum class TipViewReturnType { Ok = 0, Skip = 1, Invalid = 2 };

struct TipData {
    TipType type = TipType::SceneViewing_GodView_CenterEmpty;
    TipTarget target = TipTarget::None;
    std::string sprite;  ///< kept with the data; no view shows it
    std::string text;
};

struct TipsData {
    std::vector<TipData> data;
    /// The first entry of that type.
    const TipData* GetData(TipType tipType) const;
    /// From the asset's JSON: {"data": [{"type": 1, "target": 1, "text": "..."}, ...]}. A malformed file, or a
    /// type or target that is none, is an `assets::AssetError` naming `file`.
    static TipsData parse(std::string_view json, const std::string& file);
};

/// The element names of the targets within the screen that asks for the tips.
struct TipTargetToElementName {
    /// Empty for the free centre; empty, with an error line, for a target without a name.
    static std::string Get(TipTarget target);
};

/// Lets the store load "tipsdata".
void registerTipsDataLoader(assets::AssetStore& store);

}  // namespace vesk
