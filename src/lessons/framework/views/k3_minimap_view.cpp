/*
 * Draws road splines as white strokes on a map and moves a car marker over them. The constructor
 * turns the splines into one triangle mesh in map coordinates, which painting then reuses
 * unchanged. `Update` reads the vehicle's pose and changes only the marker, through the same
 * world-to-map matrix as the strokes, so the two stay aligned. `K3MinimapView` owns no drawing of
 * its own and forwards `Update` to its content.
 */
#include "lessons/framework/views/k3_minimap_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/paint/painter.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

using ui::StyleProperty;

// --- K3MinimapContent ---

K3MinimapContent::K3MinimapContent(std::vector<animation::Spline> splines, const MinimapSplineInfo& info,
                                   Handle<scene::SceneObject> vehicleTransform)
    : ElementBase(true, false, "K3MinimapContent"),
      toLocal_(info.worldToLocal),
      splines_(std::move(splines)),
      size_(info.size),
      vehicleTransform_(std::move(vehicleTransform)) {
    addClass(RootUSS);
    setPickingMode(ui::PickingMode::Ignore);
    setStyle(StyleProperty::Width, ui::Length::px(size_.x));
    setStyle(StyleProperty::Height, ui::Length::px(size_.y));
    auto& car = make<ui::Element>();
    car.setName("car");
    car.addClass(CarUSS);
    car.setPickingMode(ui::PickingMode::Ignore);
    car_ = Handle<ui::Element>(&car);
    buildStrokes();
}

void K3MinimapContent::Init() {
    ElementBase::Init();
    // Measured here because `Update` needs half of this size to centre the marker.
    if (auto* c = car_.get()) carSize_ = {c->layout().width, c->layout().height};
}

void K3MinimapContent::Release() {
    ElementBase::Release();
    car_.reset();
    // With the indices gone as well, `paintContent` has nothing to draw, and the reset marker
    // makes `Update` return early.
    splines_.clear();
    vertices_.clear();
    indices_.clear();
}

Vec2 K3MinimapContent::toMap(Vec3 world) const {
    // The fourth component of 1 lets the matrix's translation apply; height is dropped by taking x
    // and z.
    const Vec4 q = toLocal_ * Vec4(world, 1);
    return {q.x, q.z};
}

float K3MinimapContent::markerRotation(Vec3 forward) const {
    // A direction takes 0 as its fourth component, so the map's translation does not affect it.
    // Too short a result becomes zero instead of being divided by its tiny length.
    Vec3 d = Vec3(toLocal_ * Vec4(-forward, 0));
    float length = glm::length(d);
    d = length > kMinDirection ? d / length : Vec3(0);
    return -eulerFromQuat(lookRotation(d, kUp)).y;
}

void K3MinimapContent::Update() {
    auto* marker = car_.get();
    auto* vehicle = vehicleTransform_.get();
    if (!IsInited() || !marker || !vehicle) return;
    const Vec2 at = toMap(vehicle->position());
    // The translation places the marker's corner, so half its size is taken off: a 20 by 40 marker
    // for point (100, 60) goes to (90, 40).
    controls::setTranslate(*marker, {at.x - carSize_.x / 2, at.y - carSize_.y / 2});
    controls::setRotation(*marker, markerRotation(vehicle->forward()));
}

void K3MinimapContent::buildStrokes() {
    vertices_.clear();
    indices_.clear();
    std::vector<Vec2> points;
    for (const auto& spline : splines_) {
        const auto knots = spline.knots();
        // Four knots give three curves when open and four when closed, the last one wrapping to
        // the first knot. Fewer than two give none, which also keeps the unsigned subtraction from
        // wrapping on an empty spline.
        const std::size_t curves = knots.size() < 2 ? 0 : (spline.closed() ? knots.size() : knots.size() - 1);
        for (std::size_t i = 0; i < curves; ++i) {
            const auto& a = knots[i];
            const auto& b = knots[(i + 1) % knots.size()];
            // Tangents are offsets from their knots, so they are added in world space before the
            // point is mapped.
            const Vec2 p0 = toMap(a.position), p1 = toMap(a.position + a.tangentOut),
                       p2 = toMap(b.position + b.tangentIn), p3 = toMap(b.position);
            // Each curve is its own stroke, begun at its first control point.
            points.clear();
            // Both ends are included, giving `kCurveSteps` + 1 points from exactly p0 to exactly
            // p3.
            for (int s = 0; s <= kCurveSteps; ++s) {
                float u = static_cast<float>(s) / kCurveSteps, v = 1 - u;
                points.push_back(v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3);
            }
            strokePolyline(points);
        }
    }
}

void K3MinimapContent::strokePolyline(const std::vector<Vec2>& points) {
    // Drop repeated points, which have no direction.
    std::vector<Vec2> p;
    for (Vec2 q : points)
        if (p.empty() || glm::distance(p.back(), q) > 1e-4f) p.push_back(q);
    if (p.size() < 2) return;
    const float half = kLineWidth / 2;
    const auto colour = render::rgba(255, 255, 255, static_cast<std::uint8_t>(std::lround(kLineAlpha * 255)));
    auto normalOf = [](Vec2 a, Vec2 b) {
        Vec2 d = glm::normalize(b - a);
        return Vec2(-d.y, d.x);
    };
    // All strokes share one vertex list, so this stroke's indices must count from where its
    // vertices begin.
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 offset;
        if (i == 0) {
            offset = normalOf(p[0], p[1]) * half;
        } else if (i + 1 == p.size()) {
            offset = normalOf(p[i - 1], p[i]) * half;
        } else {
            // A mitred join: along the mean of the two normals, long enough to keep the width on both sides.
            Vec2 n1 = normalOf(p[i - 1], p[i]), n2 = normalOf(p[i], p[i + 1]);
            Vec2 m = n1 + n2;
            float ml = glm::length(m);
            // On a full reversal the two normals cancel out, and the first one stands in for the
            // mean.
            m = ml > 1e-6f ? m / ml : n1;
            // At a right angle the cosine is about 0.707, so the offset grows to about 1.41 half
            // widths. The lower bound stops sharp bends from shooting out beyond `kMiterLimit`
            // half widths.
            float cosHalf = std::max(glm::dot(m, n1), 1.0f / kMiterLimit);
            offset = m * (half / cosHalf);
        }
        vertices_.push_back({p[i] + offset, {0, 0}, colour});
        vertices_.push_back({p[i] - offset, {0, 0}, colour});
    }
    for (std::uint32_t i = 0; i + 1 < p.size(); ++i) {
        const std::uint32_t a = first + 2 * i;
        // Points i and i + 1 own four consecutive vertices, joined as two triangles. With `first`
        // 0 and i 1 these are 2, 3, 4 and 3, 5, 4.
        indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

void K3MinimapContent::paintContent(ui::Painter& painter) const {
    if (!indices_.empty()) painter.triangles(render::UiFill::Colour, {}, vertices_, indices_);
}

// --- K3MinimapView ---

K3MinimapView::K3MinimapView(std::vector<animation::Spline> splines, const MinimapSplineInfo& info,
                             Handle<scene::SceneObject> vehicleTransform)
    : ElementBase(true, false, "K3MinimapView") {
    addClass(RootUSS);
    setPickingMode(ui::PickingMode::Ignore);
    content_ = Handle<K3MinimapContent>(&make<K3MinimapContent>(std::move(splines), info, std::move(vehicleTransform)));
}

void K3MinimapView::Update() {
    if (auto* c = content_.get()) c->Update();
}

}  // namespace vesk
