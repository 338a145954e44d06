#pragma once
/// The built-in shaders' sources: lit, unlit, shadow depth, sky gradient, UI, blur and edge smoothing.

#include <string>

namespace vesk::render::shaders {

/// What a lit surface takes in beyond the sun and the sky. Each set is a program of its own, so that a surface that
/// no lamp and no dark volume reaches, or a view without shadows, never runs their code: the software rasteriser
/// pays for every instruction of a shader, even one whose branch no pixel takes.
namespace lit {
constexpr unsigned kSunShadow = 1u << 0;
constexpr unsigned kSpotLights = 1u << 1;
constexpr unsigned kDarkVolumes = 1u << 2;
constexpr unsigned kVariants = 1u << 3;
}  // namespace lit

extern const char* const kMeshVertex;  // lit and unlit surfaces
std::string litFragment(unsigned features);
std::string unlitFragment();
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullScreenVertex;  // one triangle over the view, with its clip position
extern const char* const kSkyFragment;
extern const char* const kBlurFragment;
extern const char* const kEdgeSmoothingFragment;  // over a full-screen triangle, from a picture
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace vesk::render::shaders
