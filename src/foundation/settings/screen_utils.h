#pragma once
/// Screen measures that layouts share.

namespace vesk {

class ScreenUtils {
public:
    static constexpr float kReferenceWidth = 1920;  ///< reference units across the panel
    static constexpr float kMaxLeftCutoff = 200;    ///< reference units

    /// The screen in pixels, as the window reports it, and the pixels its left edge loses to a cut-out.
    static void SetScreen(float widthPixels, float safeAreaLeftPixels);

    /// The left inset in reference units, 0 to `kMaxLeftCutoff`.
    static float LeftCutoff();

private:
    static inline float width_ = kReferenceWidth;  ///< px
    static inline float safeLeft_ = 0;             ///< px
};

}  // namespace vesk
