#pragma once
/// What the result window hands its pages: the texts about the run and the three bottom buttons, and what a button
/// asks for when it is tapped.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/ui/attitude_button.h"

namespace vesk {

/// The texts of a finished run, as the result window words them.
struct LessonFinishBasicInfo {
    std::string title;   ///< "完美通过", "通过", "就差一点哦", "加油" or "教学完成"
    std::string lesson;  ///< the lesson's name
    std::string fenshu;  ///< the score, "{0}分"
    std::string mode;    ///< "教学模式", "练习模式" or "考试模式"
    std::string car;     ///< the vehicle's name
};

/// One bottom button of a result page.
struct BottomButtonInfo {
    bool visible = false;
    ui::Attitude attitude = ui::Attitude::Positive;
    std::string text;
    int metaData = 0;  ///< reported on a tap: a `LessonFinishElementType` on the success and failed pages

    void Set(bool isVisible, ui::Attitude look, std::string caption, int meta) {
        visible = isVisible;
        attitude = look;
        text = std::move(caption);
        metaData = meta;
    }
    void Reset() { *this = Default(); }
    static BottomButtonInfo Default() { return {}; }
};

/// A page takes exactly this many buttons, left to right.
inline constexpr std::size_t kBottomButtonCount = 3;
using BottomButtonInfos = std::array<BottomButtonInfo, kBottomButtonCount>;

/// What a result button asks for.
enum class LessonFinishElementType : std::int32_t {
    Exit = 0,
    PlayAgain = 1,
    StartExam = 2,
    StartExercise = 3,
    NextEducation = 4,
    Continue = 5,
};

}  // namespace vesk
