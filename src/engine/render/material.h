#pragma once
/// How a surface looks: colour, texture, glow, and named parameters that a shader reads by name (the lit shader
/// reads "uvScale" (x, y scale and z, w offset), "specular" and "glossiness"). Transparent surfaces are drawn after
/// the opaque ones, back to front; road paint has a depth bias so that it never flickers against the road.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace vesk::render {

class Texture;

enum class Shading : std::uint8_t {
    Lit,    ///< sun, spot lights, sky light, shadow and haze
    Unlit,  ///< colour and texture as they are (lamps, screens, signs at night)
};

class Material : public Trackable {
public:
    Shading shading = Shading::Lit;
    Vec4 colour{1};                          ///< straight alpha; multiplies the texture and vertex colours
    std::shared_ptr<const Texture> texture;  ///< none: plain colour
    Vec3 emission{0};                        ///< light of its own, added after lighting
    bool transparent = false;
    bool doubleSided = false;
    /// Pulls the surface towards the camera, in units of the depth buffer's least step; about 2 for paint.
    float depthBias = 0;
    bool castsShadow = true;

    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    void setVector(const std::string& name, Vec4 value) { vectors_[name] = value; }
    void setTexture(const std::string& name, std::shared_ptr<const Texture> value) {
        textures_[name] = std::move(value);
    }
    std::optional<float> getFloat(const std::string& name) const;
    std::optional<Vec4> getVector(const std::string& name) const;
    std::shared_ptr<const Texture> getTexture(const std::string& name) const;

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Vec4>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<const Texture>>& textures() const { return textures_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4> vectors_;
    std::map<std::string, std::shared_ptr<const Texture>> textures_;
};

}  // namespace vesk::render
