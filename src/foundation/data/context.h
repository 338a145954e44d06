#pragma once
/// The learner's choices carried from the lobby into a lesson scene and back: entry, chapter, mode and lesson, the
/// catalogue entry of the lesson, and the car that lives across scenes. It also answers which vehicle, licence and
/// gearbox are in use. Main thread only; nothing of it is stored on the device.

#include <cstdint>
#include <functional>

#include "engine/core/handle.h"
#include "foundation/data/lesson_catalogue.h"
#include "foundation/data/lesson_enums.h"
#include "foundation/data/selections.h"

namespace vesk {

namespace render {
class RenderTarget;
}

class VeskVehicle;

struct MirrorSize {
    int width = 0;   ///< px
    int height = 0;  ///< px
};

struct Context {
    static inline EntryType selectedEntry = EntryType::Invalid;
    static inline Chapter selectedChapter = Chapter::Invalid;
    static inline LessonMode selectedMode = LessonMode::Invalid;
    static inline SelectedLesson selectedLesson = SelectedLesson::Default();
    /// The catalogue entry the lesson list chose; it lives as long as the catalogue.
    static inline const ui::LessonData* selectedLessonData = nullptr;
    /// The learner's car, created and replaced by the lobby.
    static inline Handle<VeskVehicle> vehicle;
    static inline PauseReason pauseReason = PauseReason::UnKnow;
    /// The size of the mirror pictures.
    static constexpr MirrorSize MirrorTextureSize{300, 180};
    /// The pictures of the left and right rear mirrors: the car's mirror cameras draw into them and the lesson screen
    /// shows them. Made on first use (a drawing context must exist), and the same two on every later read; one that
    /// was released is made anew.
    static render::RenderTarget& LeftMirror();
    static render::RenderTarget& RightMirror();
    /// Gives both pictures back while the drawing context still lives.
    static void ReleaseMirrors();

    /// Where the stored vehicle choices come from; the settings store fills these. Unset, they answer a fresh
    /// install's choices.
    static inline std::function<SelectedVehicle()> licenseSelectedVehicle;
    static inline std::function<SelectedVehicle()> advancedSelectedVehicle;

    /// The gearbox of the chapter's vehicle: the licence entries' vehicle for the yard and road chapters, the
    /// practice vehicle for basic and advanced practice, manual otherwise.
    static GearType VehicleGear();
    static vesk::LicenseType LicenseType();
    static std::int32_t VehicleId();

    /// Back to the starting values; the chosen catalogue entry stays.
    static void Reset();

private:
    static SelectedVehicle licenceVehicle();
    static SelectedVehicle practiceVehicle();
};

}  // namespace vesk
