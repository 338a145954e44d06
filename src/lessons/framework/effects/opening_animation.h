#pragma once
/// The opening flight of a yard lesson: a camera glides along the item's authored track, aimed at the item, while
/// the title overlay shows "开始" and the lesson name; a tap skips it. The scene holds the track and the aim under
/// "Environment/SpawnPoints/<lesson>/AnimTrack" and ".../AnimAim". The flight's clip drives the values below; the
/// flight ends when `progress` reaches 1, or at a tap, and then deactivates its object, also when it cannot fly.

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/spline.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "foundation/data/lesson_type.h"
#include "vehicle/cameras/camera_brain_view.h"

namespace vesk {

/// A smooth path on a scene object, in the object's frame.
class AnimTrackPath : public scene::Component {
public:
    std::shared_ptr<const animation::Spline> path;
};

/// The flight's title overlay, which the element kit builds.
class OpeningAnimationView {
public:
    virtual ~OpeningAnimationView() = default;
    virtual void SetLessonTitle(const std::string& name) = 0;
    /// Alpha of the black cover.
    virtual void balck(float alpha) = 0;
    /// Shows the two final texts, spread by `position` (1 is 960 px each way), at `alpha`.
    virtual void SetFinalText(bool visible, float position, float alpha) = 0;
    /// The whole overlay, which goes with the flight.
    virtual void SetVisible(bool visible) = 0;
    std::function<void()> clickCallback;
};

class OpeningAnimation : public scene::Component {
public:
    static constexpr float kDefaultSeconds = 6;  ///< s of the flight when no clip is given
    static constexpr int kPriority = 100;        ///< above every camera of the lesson's rig
    static constexpr std::string_view kSpawnPoints = "Environment/SpawnPoints/";

    // Driven by the clip.
    float screenBlack = 0;
    float progress = 0;
    bool finalTextVisible = false;
    float finalTextAlpha = 0;
    float finalPosition = 0;

    /// Sets the values above for a time since the start, in seconds; without one `DefaultClip` plays.
    std::function<void(OpeningAnimation&, float seconds)> clip;
    /// The flight of `kDefaultSeconds`: out of black, along the whole track, and the title halves meeting in the
    /// middle and parting again at the end.
    static void DefaultClip(OpeningAnimation& flight, float seconds);
    Handle<VirtualCameraObject> camera;
    /// The overlay; found on the flight object's own document when not given.
    OpeningAnimationView* ui = nullptr;

    /// The whole flight of a lesson; hides the loading overlay, with or without a track.
    Task<> StartAnim(LessonType lesson);
    /// Flies along `track`, aimed at the lesson's aim object.
    Task<> StartAnim(std::string lessonName, const AnimTrackPath& track);

    /// Skips the flight at the next frame.
    void Skip() { breaked_ = true; }
    bool isAnimating() const { return isAnimating_; }
    const std::string& lessonTitle() const { return lessonTitle_; }
    /// The name under "Environment/SpawnPoints/" of a lesson's track.
    static std::string TrackName(LessonType lesson);
    /// The title of the flight: the catalogue's for the yard, "考试" on an exam site.
    static std::string Title(LessonType lesson);

protected:
    void awake() override;
    void update() override;

private:
    void finish();
    void bindOverlay();

    bool isAnimating_ = false;
    bool breaked_ = false;
    bool isAwaked_ = false;
    float elapsed_ = 0;
    std::string lessonTitle_;
    OpeningAnimationView* overlayBound_ = nullptr;
};

}  // namespace vesk
