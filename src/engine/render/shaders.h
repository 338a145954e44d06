#pragma once
/// The built-in shaders' sources: lit, unlit, shadow depth, sky gradient, UI and blur.

#include <string>

namespace vesk::render::shaders {

extern const char* const kMeshVertex;  // lit and unlit surfaces
std::string litFragment();
std::string unlitFragment();
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullScreenVertex;  // one triangle over the view, with its clip position
extern const char* const kSkyFragment;
extern const char* const kBlurFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace vesk::render::shaders
