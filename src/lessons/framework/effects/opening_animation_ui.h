#pragma once
/// The title overlay of the opening flight: a black cover whose opacity the flight drives, two large texts that
/// slide apart from the middle ("开始" to the left, the lesson's title to the right) and a hint at the bottom. A tap
/// anywhere, on the texts too, asks the flight to stop.

#include <string>

#include "engine/ui/widgets/label.h"
#include "lessons/framework/effects/opening_animation.h"

namespace vesk {

class OpeningAnimationUI : public ui::Element, public OpeningAnimationView {
public:
    enum class AnimElement { Letter1 = 0, Letter2 = 1, Letter3 = 2, FinalText = 3 };

    static constexpr const char* RootUSS = "OpeningAnimationRoot";
    static constexpr const char* MainTextUSS = "MainText";
    static constexpr const char* BottomTextUSS = "BottomText";
    static constexpr ui::Colour kTextColour{0.9f, 0.9f, 0.9f, 1};
    static constexpr ui::Colour kOutlineColour{0.604f, 0.678f, 0.973f, 1};
    static constexpr float kSpread = 960;  ///< panel units each text moves at position 1
    static constexpr const char* kStartText = "开始";
    static constexpr const char* kSkipText = "点击任意位置跳过";

    OpeningAnimationUI();

    void SetLessonTitle(const std::string& lessonName) override;
    void balck(float alpha) override;
    void SetFinalText(bool visible, float position, float alpha) override {
        SetAnim(AnimElement::FinalText, visible, position, alpha, 1);
    }
    /// Only the final texts are animated; `scale` is not used.
    void SetAnim(AnimElement element, bool visible, float position, float alpha, float scale);
    /// Hides both final texts.
    void Reset();
    void SetVisible(bool visible) override;

    ui::Label& finalTextA() const { return *finalTextA_; }
    ui::Label& finalTextB() const { return *finalTextB_; }
    ui::Label& bottomText() const { return *bottomText_; }

private:
    ui::Label* finalTextA_;
    ui::Label* finalTextB_;
    ui::Label* bottomText_;
    Connection click_;
};

}  // namespace vesk
