#pragma once
/// The roundabout demonstration's growing arrows: a flat ribbon laid along a spline of the ground, shown from its
/// start up to the progress `T`, with an arrow head at the shown end and, if wanted, a copy of the learner's car
/// body driving 5 m behind the head. The demonstration's timeline moves `T`; the arrow only follows its changes.
/// `CenterCircleIndicator` is the arrow round the island: it places a car copy at the start, lights the entry mark,
/// and lights each exit's mark as `T` passes it.

#include <functional>
#include <optional>
#include <vector>

#include "engine/animation/spline.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace vesk {

/// The ribbon of an arrow: its mesh, and per vertex a second pair of coordinates that fall from 1 at the start to
/// near 0 at the end, for a look that fades along the way.
struct RibbonMesh {
    render::MeshData mesh;
    std::vector<Vec2> fade;
    int segments = 0;
};

class SplineArrow : public scene::Component {
public:
    static constexpr float SegmentsPerMeter = 3;
    static constexpr float kHalfWidth = 0.6f;  ///< m: the ribbon is 1.2 m wide on the ground
    static constexpr float kCarBehind = 5;     ///< m the car copy keeps behind the head
    static constexpr float kCarHeight = 0.5f;  ///< m: the copy's "Body" stands at this height
    static constexpr const char* kShowT = "_ShowT";

    /// The ribbon along `spline` for an object of world scale `scale`; none for a spline shorter than 1 mm or with
    /// fewer than two knots.
    static std::optional<RibbonMesh> generateMesh(const animation::Spline* spline, Vec3 scale = Vec3(1));

    /// Makes the arrow head under `parent` (the template "roundabout/arrow"); the ground fills it in.
    static inline std::function<void(scene::SceneObject& parent)> arrowTemplate;

    /// The way, in the object's own space.
    std::optional<animation::Spline> path;
    /// The ribbon's look; "_ShowT" is set on it.
    std::shared_ptr<render::Material> material;

    float T = 0;
    bool showCar = true;

    scene::SceneObject* arrow() const { return arrow_.get(); }
    bool arrowVisible() const { return arrowVisible_; }
    scene::SceneObject* car() const { return car_.get(); }
    const animation::Spline* spline() const { return spline_ ? &*spline_ : nullptr; }
    int updates() const { return updates_; }
    bool inited() const { return inited_; }

protected:
    void start() override;
    void update() override;
    virtual Task<> Init();
    virtual void OnTUpdated();
    /// A copy of the learner's car body under this object.
    void createEduCar();

    Handle<scene::SceneObject> arrow_, car_;
    bool arrowVisible_ = false;
    float carOffsetT = 0;
    float preT = 0;

private:
    Task<> startSteps();

    std::optional<animation::Spline> spline_;  ///< world space
    Task<> starting_;
    int updates_ = 0;
    bool inited_ = false;
};

class CenterCircleIndicator : public SplineArrow {
public:
    static constexpr float kExits[4] = {0.07f, 0.32f, 0.57f, 0.82f};
    static constexpr const char* kStartCar = "Education/StartCarPosition";

    CenterCircleIndicator() { showCar = false; }

    Handle<scene::SceneObject> in1, out1, out2, out3, out4;

protected:
    Task<> Init() override;
    void OnTUpdated() override;
};

}  // namespace vesk
