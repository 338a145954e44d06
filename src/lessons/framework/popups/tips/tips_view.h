#pragma once
/// The view of the first-time tips: one tip at a time, as a dimmed layer with a hole round the control it explains,
/// shaped as the control is and ringed, and an explanation box beside it with "下一项" and "跳过所有" ("已了解" on
/// the last one).

#include <memory>

#include "engine/core/task.h"
#include "foundation/ui/element_base.h"
#include "lessons/framework/popups/tips/tips_data.h"

namespace vesk {

/// The dimming layer: black at `opacity` everywhere but the hole, which keeps a margin round the control, rounds its
/// corners as the control does, fades softly into the dark and is ringed in white.
class ElementWithRectHole : public ui::Element {
public:
    static constexpr float kDefaultOpacity = 0.1f;
    static constexpr float kMargin = 12;       ///< panel units between the control and the hole's edge
    static constexpr float kSoftEdge = 20;     ///< panel units over which the dark fades in past the edge
    static constexpr float kRingWidth = 4;     ///< panel units
    static constexpr float kRingAlpha = 0.9f;  ///< of the ring, once the layer has faded in
    static constexpr int kCornerSteps = 12;    ///< segments of each rounded corner

    /// `hole` and `radius` are the control's box on the panel and its corner radius.
    explicit ElementWithRectHole(render::Rect hole = {}, float radius = 0);
    void SetOpacity(float opacity);
    float opacity() const { return opacity_; }
    const render::Rect& hole() const { return hole_; }
    float radius() const { return radius_; }

    /// The layer's triangles for a panel of `size`: clear inside the rounded hole, fading to the dark over the soft
    /// edge, dark beyond. A hole of no size leaves the panel wholly dark.
    static void buildMesh(render::Rect hole, float radius, Vec2 size, float opacity,
                          std::vector<render::UiVertex>& vertices, std::vector<std::uint32_t>& indices);

    void paintContent(ui::Painter& painter) const override;

private:
    render::Rect hole_;
    float radius_ = 0;
    float opacity_ = kDefaultOpacity;
};

class TipsView : public ui::ElementBase {
public:
    static constexpr const char* RootUSS = "TipsView";
    static constexpr const char* ExplainUSS = "TipsView_Explain";
    static constexpr const char* ExplainTextUSS = "TipsView_Explain_Text";
    static constexpr const char* ButtonContainerUSS = "TipsView_ButtonContainer";
    static constexpr const char* ButtonUSS = "TipsView_Button";
    static constexpr const char* HoleUSS = "TipsView_Hole";

    static constexpr float kHoleAlpha = 0.6f;
    static constexpr double kHoleFadeMs = 300;
    static constexpr double kBoxDelayMs = 300;
    static constexpr double kBoxEnterMs = 300;
    static constexpr float kBoxSlide = 150;      ///< panel units the box slides in from
    static constexpr float kBoxGap = 20;         ///< panel units between the target and the box
    static constexpr float kBoxBelowGap = 30;    ///< panel units under a target across the middle
    static constexpr float kMinRoomBelow = 300;  ///< panel units a target's top must lie above the bottom edge
    static constexpr float kCentreShare = 0.35f;
    static constexpr float kCentreTopShare = 0.4f;
    static constexpr float kCentreStartScale = 0.3f;

    TipsView();

    /// Shows one tip and waits for its answer; none for a tip without data.
    Task<TipViewReturnType> Show(TipType tipType, const TipsData& tipsData, ui::Element* refRoot, bool isLastOne);

    /// The panel's logical size.
    Vec2 UiSize();
    /// The free centre of the screen.
    render::Rect CenterEmptySpaceRect();

    /// Where a box goes for a target: its translation (none for a box the sheet places), and the direction it
    /// slides in from.
    struct Placement {
        enum class Side { Centre, Left, Right, Below } side = Side::Right;
        std::optional<Vec2> translate;
        std::optional<float> viewWidth;  ///< the view narrowed so the box ends left of the target
    };
    static Placement place(render::Rect target, Vec2 uiSize);
    static render::Rect holeFor(TipTarget target, ui::Element* refRoot, render::Rect centre);
    /// The corner radius of the control a tip explains, on the panel; the free centre's is the cards'.
    static float holeRadiusFor(TipTarget target, ui::Element* refRoot);

private:
    void buildView(const TipData& data, ui::Element* refRoot, bool isLastOne, Operation<TipViewReturnType> answer);

    Vec2 uiSizeCache_{0, 0};
    render::Rect centerEmptySpaceRectCache_{};
};

}  // namespace vesk
