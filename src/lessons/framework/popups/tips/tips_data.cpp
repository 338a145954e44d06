/*
 * Turns the tips JSON into `TipsData`, finds entries by type and maps targets to element names.
 * The registered loader reads the text through the store and hands it to `parse`, with the path
 * serving as the file name in errors.
 */
#include "lessons/framework/popups/tips/tips_data.h"

#include <nlohmann/json.hpp>

#include "engine/assets/json_reader.h"
#include "engine/core/log.h"

namespace vesk {

// Linear search; a later duplicate of a type is ignored. The pointer refers into `data`, so it
// lasts only while that vector is unchanged.
const TipData* TipsData::GetData(TipType tipType) const {
    for (const auto& d : data)
        if (d.type == tipType) return &d;
    return nullptr;
}

TipsData TipsData::parse(std::string_view json, const std::string& file) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as `AssetError`, so callers meet one error type for bad syntax and bad fields
        // alike.
        throw assets::AssetError(file, "", std::string("not JSON: ") + e.what());
    }
    const assets::JsonReader root(doc, file);
    TipsData out;
    for (const auto& item : root["data"].items()) {
        TipData d;
        // The one required field. An entry without a target gets `None`, which leads to a tip with
        // no hole.
        d.type = assets::require<TipType>(item, "type");
        d.target = assets::readOr(item, "target", TipTarget::None);
        d.sprite = assets::readOr<std::string>(item, "sprite", {});
        d.text = assets::readOr<std::string>(item, "text", {});
        out.data.push_back(std::move(d));
    }
    return out;
}

std::string TipTargetToElementName::Get(TipTarget target) {
    switch (target) {
        case TipTarget::CenterEmptySpace: return {};
        case TipTarget::SceneViewing_JoyStick: return "JoyStickContent";
        case TipTarget::SceneViewing_HeightSlider: return "HeightSlider";
        case TipTarget::LessonUI_SwitchCammera: return "SwitchCamera";
        // `None` lands here too and is logged like an unknown value.
        default: break;
    }
    log::error("Not find name for target: {}", static_cast<int>(target));
    return {};
}

void registerTipsDataLoader(assets::AssetStore& store) {
    store.registerLoader<TipsData>([](assets::AssetStore& s, const std::string& path) {
        return std::make_shared<TipsData>(TipsData::parse(s.readText(path), path));
    });
}

}  // namespace vesk
