#pragma once
/// The lobby's windows. The value is also the index of the window's slot and of its layout.

#include <cstddef>
#include <cstdint>

namespace vesk::lobby {

enum class WindowType : std::int32_t {
    MainWindow = 0,
    LessonSelect = 1,
    ModeSelect = 2,
    Setting = 3,
    UserInfo = 6,
    VehicleSelect = 7,
    RealEnvSelect = 8,
    InCome = 9,
    Admin = 10,
    Count = 12,
    Invalid = 12,
};

inline constexpr std::size_t kWindowSlots = static_cast<std::size_t>(WindowType::Count);

}  // namespace vesk::lobby
