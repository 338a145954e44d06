#include "lessons/framework/popups/tips/tips_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace vesk {

const TipData* TipsData::GetData(TipType tipType) const {
    for (const auto& d : data)
        if (d.type == tipType) return &d;
    return nullptr;
}

TipsData TipsData::parse(std::string_view json) {
    auto doc = nlohmann::json::parse(json);
    TipsData out;
    for (const auto& item : doc.at("data")) {
        TipData d;
        d.type = static_cast<TipType>(item.at("type").get<int>());
        d.target = static_cast<TipTarget>(item.value("target", static_cast<int>(TipTarget::None)));
        d.sprite = item.value("sprite", std::string{});
        d.text = item.value("text", std::string{});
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
        default: break;
    }
    log::error("Not find name for target: {}", static_cast<int>(target));
    return {};
}

void registerTipsDataLoader(assets::AssetStore& store) {
    store.registerLoader<TipsData>([](assets::AssetStore& s, const std::string& path) {
        return std::make_shared<TipsData>(TipsData::parse(s.readText(path)));
    });
}

}  // namespace vesk
