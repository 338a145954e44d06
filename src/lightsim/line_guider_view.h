#pragma once
/// The tutorial's callouts: a dot on a control, a thin line leaving it at 45 degrees and then running level, and a
/// caption standing on the level part. A callout takes no touches, so the controls under it still work. The layer
/// that holds them lies at the panel's origin, because callouts are placed at panel points.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/widgets/path_painter.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {
class Label;
}

namespace vesk::lightsim {

class LineGuiderView : public ui::PathPainter {
public:
    /// Both the point of the target that is marked and the way the line runs.
    enum class Position : std::int32_t {
        RightTop = 0,
        Right = 1,
        RightBottom = 2,
        LeftTop = 3,
        Left = 4,
        LeftBottom = 5,
        Invalid = 6
    };
    static constexpr ui::Colour LineColour{42 / 255.0f, 130 / 255.0f, 228 / 255.0f, 1.0f};
    static constexpr float LineWidth = 3.0f;
    static constexpr float DotRadius = 4.0f;
    static constexpr float Diagonal = 0.70710677f;  ///< a 45-degree leg's horizontal share
    static constexpr float CaptionHeight = 40.0f;   ///< units, one line of the tutorial's captions

    LineGuiderView(Position pos, std::string text, float bevelLenght, float straightLineLength);
    Position position() const { return position_; }
    ui::Label* label() const { return label_; }
    ui::Element* labelWrapper() const { return labelWrapper_; }

private:
    void build();

    Position position_;
    ui::Element* labelWrapper_ = nullptr;
    ui::Label* label_ = nullptr;
    float bevelLenght_;
    float straightLineLength_;
};

/// Where a callout of `position` marks a rectangle (panel units, y down): a corner or the middle of a side.
Vec2 guideAnchor(const render::Rect& rect, LineGuiderView::Position position);

class LightSimulationGuiderView : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "LightSimulationGuider";
    static constexpr std::string_view ShowedUSS = "LightSimulationGuider_Show";

    LightSimulationGuiderView();
    void Init() override;
    /// A callout on a point of the target's rectangle as it lies now; nothing for no target.
    LineGuiderView* Add(const ui::Element* toGuide, LineGuiderView::Position position, std::string text,
                        float bevelLenght, float straightLineLength);
    /// A callout anchored at a panel point.
    LineGuiderView& Add(Vec2 guiderPos, LineGuiderView::Position position, std::string text, float bevelLenght,
                        float straightLineLength);
};

}  // namespace vesk::lightsim
