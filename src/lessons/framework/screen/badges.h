#pragma once
/// Two small wrappers round elements of the driving screen's layout: the headlight button's lit or unlit look, and
/// the score badge, which drops in from above the first time a score is shown.

#include <optional>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/ui/element.h"
#include "engine/ui/widgets/label.h"

namespace vesk {

/// The headlight button: each tap flips its tint, whatever the car's lamps do; a demonstration sets it.
class HeadLightView {
public:
    static constexpr ui::Colour unlightColor{0.9f, 0.9f, 0.9f, 1};
    static constexpr ui::Colour lightColor{0.6117647f, 0.8235294f, 0.95686275f, 1};

    explicit HeadLightView(ui::Element& root);
    bool visible() const;
    void visible(bool shown);
    bool lighted() const { return lighted_; }
    /// Lit or not whatever the taps were: a demonstration works the lamps without a tap.
    void lighted(bool on);
    void ReStart();
    void Release();

private:
    void tint();

    Handle<ui::Element> root_, image_;
    bool lighted_ = false;
    Connection click_;
};

/// The score badge at the top edge.
class ScoreView {
public:
    static constexpr std::string_view UnderMirrorUSS = "ScoreView_UnderMirror";
    static constexpr float kTopY = -159;  ///< panel units above its place where the drop starts
    static constexpr double kDropMs = 1000;

    explicit ScoreView(ui::Element& root);
    bool visible() const;
    void visible(bool shown);
    /// Hidden, the badge first drops in; the label is written only when the value changes.
    void SetScore(int score);
    void AnimShow();
    void setPositionToTop();
    /// Out of sight while the enlarged left mirror covers its place.
    void underMirror(bool covered);
    bool underMirror() const;
    void ReStart();
    void Release();

    ui::Label* scoreLabel() const { return scoreLabel_.get(); }
    std::optional<int> score() const { return score_; }
    bool dropping() const { return drop_ && drop_->running(); }

private:
    Handle<ui::Element> root_;
    Handle<ui::Label> scoreLabel_;
    std::optional<int> score_;
    Handle<ui::ValueAnimation> drop_;
};

}  // namespace vesk
