#pragma once
/// The road minimap of the driving screen: the road network as white strokes over a dark backing and a marker that
/// follows the lesson car's place and heading. It is made once per screen with the road scene's map data, and
/// touches pass through it.

#include <string_view>
#include <vector>

#include "engine/animation/spline.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"
#include "foundation/ui/element_base.h"
#include "lessons/framework/views/minimap_spline_info.h"

namespace vesk {

/// The map's drawing: roads and car marker in map pixels, (x, y) = (q.x, q.z) with q = `worldToLocal` × p.
class K3MinimapContent : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "K3MinimapContent";
    static constexpr std::string_view CarUSS = "K3MinimapCar";
    static constexpr float kLineWidth = 4;         ///< px
    static constexpr float kLineAlpha = 0.7f;      ///< of white
    static constexpr int kCurveSteps = 16;         ///< straight pieces a Bézier curve is drawn with
    static constexpr float kMiterLimit = 4;        ///< times half the width
    static constexpr float kMinDirection = 1e-5f;  ///< shorter headings count as none

    K3MinimapContent(std::vector<animation::Spline> splines, const MinimapSplineInfo& info,
                     Handle<scene::SceneObject> vehicleTransform);
    void Init() override;
    void Release() override;
    /// Puts the marker on the car and turns it with the car's heading; nothing before the first layout.
    void Update();

    /// The map point of a world point.
    Vec2 toMap(Vec3 world) const;
    /// Degrees clockwise on the screen for a car heading `forward` in the world; 0 points up the map.
    float markerRotation(Vec3 forward) const;
    ui::Element* car() const { return car_.get(); }
    /// The road strokes as triangles, built once.
    const std::vector<render::UiVertex>& strokeVertices() const { return vertices_; }
    void paintContent(ui::Painter& painter) const override;

private:
    void buildStrokes();
    void strokePolyline(const std::vector<Vec2>& points);

    Handle<ui::Element> car_;
    Vec2 carSize_{0};
    Mat4 toLocal_{1};
    std::vector<animation::Spline> splines_;
    Vec2 size_{0};
    Handle<scene::SceneObject> vehicleTransform_;
    std::vector<render::UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

class K3MinimapView : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "K3Minimap";

    K3MinimapView(std::vector<animation::Spline> splines, const MinimapSplineInfo& info,
                  Handle<scene::SceneObject> vehicleTransform);
    void Update();
    K3MinimapContent* content() const { return content_.get(); }

private:
    Handle<K3MinimapContent> content_;
};

}  // namespace vesk
