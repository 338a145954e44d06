#pragma once
/// The named layers of scene objects, shared by drawing and physics so that both read a layer number alike.

#include <array>
#include <string_view>

namespace vesk::scene {

/// Layer numbers by name. "Default" is 0; the rest are what the lessons, mirrors and cameras look for.
struct Layers {
    static constexpr int Default = 0;
    static constexpr int K2Edge = 8;
    static constexpr int PoleCollider = 9;
    static constexpr int TrafficLightCollider = 10;
    static constexpr int Indicator = 11;
    static constexpr int NotSeeInRearMirror = 12;
    static constexpr int NotSeeInPhotoCamera = 13;
    static constexpr int NotSeeInTopCamera = 14;

    struct Named {
        std::string_view name;
        int layer;
    };
    static constexpr std::array<Named, 8> kAll{{
        {"Default", Default},
        {"K2Edge", K2Edge},
        {"PoleCollider", PoleCollider},
        {"TrafficLightCollider", TrafficLightCollider},
        {"Indicator", Indicator},
        {"NotSeeInRearMirror", NotSeeInRearMirror},
        {"NotSeeInPhotoCamera", NotSeeInPhotoCamera},
        {"NotSeeInTopCamera", NotSeeInTopCamera},
    }};

    /// -1 for a name no layer has.
    static constexpr int fromName(std::string_view name) {
        for (auto& n : kAll)
            if (n.name == name) return n.layer;
        return -1;
    }
    /// Empty for a layer without a name.
    static constexpr std::string_view name(int layer) {
        for (auto& n : kAll)
            if (n.layer == layer) return n.name;
        return {};
    }
};

}  // namespace vesk::scene
