#pragma once
/// The guide marks of the yard lessons behind one interface: a packaged template hung on the car or laid on the
/// ground, a guide line the scene already draws, or a change on the driving screen (an enlarged mirror). The guide-mark
/// manager builds `SimpleIndicator` and `SimpleUIIndicator` marks and blinks them in its rhythm; `SimpleSceneObject`,
/// `QuXianLine` and `LeftRealMirrorBottom` animate themselves.
///
/// Templates are scene objects under the lesson scene's root "Indicators" ("Indicators/CarFront", ...), kept
/// inactive; a mark is a copy of one.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/render/material.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/env_data.h"
#include "lessons/framework/marks/indicator.h"

namespace vesk {

class LessonMainWindow;

/// Where the marks' templates come from, and what blinks them.
struct IndicatorTemplates {
    static constexpr std::string_view kRoot = "Indicators";
    /// The template object at `path` ("Indicators/CarFront") in the running world; null when there is none.
    static const scene::SceneObject* Find(std::string_view path);
    /// A new, active copy of the template under `parent` (a root of the active scene when null); null without one.
    static scene::SceneObject* Instantiate(std::string_view path, scene::SceneObject* parent);
    /// The first mesh renderer of an object or, failing that, of its descendants.
    static render::MeshRenderer* RendererOf(scene::SceneObject* object);
};

/// A mark that is one object: a copy of a template, or a guide line of the scene wrapped as it is.
class SimpleIndicator : public Indicator {
public:
    /// A copy hung under `parent`; starts hidden.
    SimpleIndicator(std::string templatePath, scene::SceneObject* parent);
    /// A copy without parent at the transform's position and rotation; starts hidden.
    SimpleIndicator(std::string templatePath, const data::Transform& transform);
    /// A copy without parent at a world position and rotation in degrees; starts hidden.
    SimpleIndicator(std::string templatePath, Vec3 position, Vec3 rotation);
    /// A copy where the template itself stands; keeps the template's drawn state.
    explicit SimpleIndicator(std::string templatePath);
    /// Wraps an object of the scene; its drawn state is left as it is, and `Destroy` leaves it alone unless allowed.
    SimpleIndicator(scene::SceneObject* sceneObject, bool canBeDestroyed);

    bool visible() const override { return visible_; }
    void Show() override;
    void Blink(bool on) override;
    void Hide() override;
    void Destroy() override;
    void SetTransform(const std::optional<data::Transform>& transform) override;
    void Update() override {}

    scene::SceneObject* object() const { return indicator_.get(); }
    bool canBeDestroyed() const { return canbeDestroyed_; }

private:
    void take(scene::SceneObject* made);
    void draw(bool on);

    Handle<scene::SceneObject> parent_;
    Handle<scene::SceneObject> indicator_;
    Handle<render::MeshRenderer> renderer_;
    std::string templatePath_;
    bool canbeDestroyed_ = true;
    bool visible_ = false;
};

/// A mark on the driving screen: showing calls one action with the main window, hiding and destroying the other.
class SimpleUIIndicator : public Indicator {
public:
    using Action = std::function<void(LessonMainWindow*)>;
    SimpleUIIndicator(LessonMainWindow* mainWindow, Action showAction, Action hideAction);

    /// Never set: the screen keeps its own state.
    bool visible() const override { return false; }
    void Show() override;
    void Blink(bool) override {}
    void Hide() override;
    void Destroy() override { Hide(); }
    void SetTransform(const std::optional<data::Transform>&) override {}
    void Update() override {}

private:
    Handle<LessonMainWindow> mainWindow_;
    Action showAction_, hideAction_;
};

/// Puts the marking material on a scene object and pulses its colour between red and white.
class SimpleSceneObject : public Indicator {
public:
    static constexpr std::string_view kMarkingMaterial = "Indicators/Materials/EdgeIndicator";
    static constexpr float kPulseHalf = 0.6f;  ///< s in each colour
    static constexpr int kPulseCycles = 10000;
    static constexpr Vec4 kPulseRed{0.8666667f, 0.078431375f, 0.078431375f, 1};
    static constexpr Vec4 kPulseWhite{1, 1, 1, 1};

    /// The object `name1`, then its child path `name2`, then `name3` under that.
    SimpleSceneObject(std::string_view name1, std::string_view name2, std::string_view name3);

    bool visible() const override { return visible_; }
    void Show() override;
    void Blink(bool) override;
    void Hide() override;
    void Destroy() override;
    void SetTransform(const std::optional<data::Transform>&) override {}
    void Update() override {}

    /// The material all marked lines share, made once.
    static std::shared_ptr<render::Material> MarkingMaterial();

protected:
    SimpleSceneObject() = default;
    void look(std::string_view name1, std::string_view name2, std::string_view name3);
    Task<> pulse();

    Handle<render::MeshRenderer> renderer_;
    std::shared_ptr<const render::Material> originalMaterial_;
    std::shared_ptr<render::Material> indicatorMaterial_;
    Task<> pulse_;
    bool visible_ = false;
};

/// One of the curve's two painted edges ("Environment/QuXian/SXing_Line04" left, "SXing_Line05" right), marked as
/// `SimpleSceneObject` marks a line.
class QuXianLine : public SimpleSceneObject {
public:
    explicit QuXianLine(bool isLeft);
    void Destroy() override;
    bool isLeft() const { return isLeft_; }

private:
    bool isLeft_ = true;
};

/// The mirror-bottom mark with a blink of its own, 0.6 s off and 0.6 s on.
class LeftRealMirrorBottom : public Indicator {
public:
    static constexpr std::string_view kTemplate = "Indicators/LeftRealMirrorBottom";
    static constexpr float kBlinkHalf = 0.6f;  ///< s
    static constexpr int kBlinkCycles = 10000;

    explicit LeftRealMirrorBottom(scene::SceneObject* parent);

    bool visible() const override { return visible_; }
    void Show() override;
    void Blink(bool) override;
    void Hide() override;
    void Destroy() override;
    void SetTransform(const std::optional<data::Transform>&) override {}
    void Update() override {}

private:
    Task<> blink();

    Handle<scene::SceneObject> parent_, indicator_;
    Handle<render::MeshRenderer> renderer_;
    Task<> blink_;
    bool visible_ = false;
};

}  // namespace vesk
