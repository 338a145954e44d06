#pragma once
/// What the learner chose in the lobby: the entry, what is being learnt, and how a lesson is taken.

#include <cstdint>

namespace vesk {

/// How a lesson is taken: a narrated demonstration, helped practice, or an examined run.
enum class LessonMode : std::int32_t { Education = 0, Exercise = 1, Exam = 2, Invalid = 3 };

/// What is being learnt; it chooses the lesson list and the vehicle configuration.
enum class Chapter : std::uint16_t {
    BeginnerGuide = 0,
    BasicPractice = 1,
    K2 = 2,
    K3 = 3,
    AdvancedPractice = 4,
    k1 = 5,
    K4 = 6,
    K2RealEnv = 7,
    K3RealEnv = 8,
    B2K2 = 9,
    B2K2RealEnv = 10,
    B2K3 = 11,
    B2K3RealEnv = 12,
    Invalid = 13,
};

/// The lobby's entries.
enum class EntryType : std::int32_t { BasicPractice = 0, K2 = 1, K3 = 2, AdvancedPractice = 3, Invalid = 4 };

/// Why the application went to the background, read when it returns.
enum class PauseReason : std::int32_t { UnKnow = 0, Rating = 1 };

/// A first-time tip of the lesson screen; the settings store keeps the ones already shown.
enum class TipType : std::uint8_t {
    SceneViewing_GodView_CenterEmpty = 0,
    SceneViewing_FirstView_JoyStick = 1,
    SceneViewing_FirstView_CenterEmpty = 2,
    SceneViewing_FirstView_HeightSlider = 3,
    EduBeginTip = 4,
    EduCanSwitchCamera = 5,
};

/// The tabs of the lobby's settings window; the window remembers the last one.
enum class SettingUITab : std::int32_t { OperationSetting = 0, SoundSetting = 1, About = 2, Invalid = 3 };

}  // namespace vesk
