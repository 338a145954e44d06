#pragma once
/// A reference from authored data to something the asset store loads when it is needed: a picture, a scene, a
/// layout, a sound. A spoken line is referred to by its own text, from which the store makes the clip.

#include <string>

namespace vesk {

struct AssetRef {
    std::string key;  ///< empty when the reference names nothing

    bool isSet() const { return !key.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

/// Whether the reference names an asset.
inline bool IsNotNull(const AssetRef& ref) {
    return ref.isSet();
}

}  // namespace vesk
