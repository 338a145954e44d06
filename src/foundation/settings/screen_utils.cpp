/*
 * Scales the screen's left inset from window pixels to reference units.
 */
#include "foundation/settings/screen_utils.h"

#include <algorithm>

namespace vesk {

void ScreenUtils::SetScreen(float widthPixels, float safeAreaLeftPixels) {
    width_ = widthPixels;
    safeLeft_ = safeAreaLeftPixels;
}

float ScreenUtils::LeftCutoff() {
    if (width_ <= 0) return 0;
    // An inset of 100 on a 2400-wide screen gives 80.
    return std::clamp(safeLeft_ * kReferenceWidth / width_, 0.0f, kMaxLeftCutoff);
}

}  // namespace vesk
