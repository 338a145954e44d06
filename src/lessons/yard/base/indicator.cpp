/*
 * Finds a mark's template in the running world, copies it and keeps handles to the copy and its
 * renderer, so the mark is shown or hidden by switching the renderer while the object stays
 * active. Marks that animate themselves hold a coroutine in a Task member: showing starts it,
 * hiding or destroying stops it. Painted lines are not copied; their renderer is given a shared
 * marking material and gets its own back on hiding. Lookups that fail and objects already gone are
 * met by null checks, so such a mark simply draws nothing.
 */
#include "lessons/yard/base/indicator.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "lessons/framework/lesson/lesson_main_window.h"

namespace vesk {

// --- Templates ---

const scene::SceneObject* IndicatorTemplates::Find(std::string_view path) {
    auto* world = scene::World::current();
    return world ? world->find(path) : nullptr;
}

scene::SceneObject* IndicatorTemplates::Instantiate(std::string_view path, scene::SceneObject* parent) {
    auto* world = scene::World::current();
    // Find copes with a missing world itself, so the single check below covers both cases.
    const auto* prototype = Find(path);
    if (!world || !prototype) {
        log::error("No guide-mark template {}", path);
        return nullptr;
    }
    auto& made = world->instantiate(*prototype, parent);
    // Templates are kept inactive, so the copy is activated here; from then on drawing is
    // controlled through the renderer.
    made.setActive(true);
    return &made;
}

render::MeshRenderer* IndicatorTemplates::RendererOf(scene::SceneObject* object) {
    if (!object) return nullptr;
    if (auto* own = object->getComponent<render::MeshRenderer>()) return own;
    return object->getComponentInChildren<render::MeshRenderer>(true);
}

// --- SimpleIndicator ---

SimpleIndicator::SimpleIndicator(std::string templatePath, scene::SceneObject* parent)
    : parent_(parent), templatePath_(std::move(templatePath)) {
    // Without a parent no copy is made, because Instantiate would take null as a request for a
    // root object. The parameter has been moved from by now, so the path is read from
    // `templatePath_`.
    take(parent ? IndicatorTemplates::Instantiate(templatePath_, parent) : nullptr);
    if (auto* o = indicator_.get()) {
        // Hung on a car point: the template's pose is relative to that point.
        if (const auto* prototype = IndicatorTemplates::Find(templatePath_)) o->setLocal(prototype->local());
    }
    Hide();
}

SimpleIndicator::SimpleIndicator(std::string templatePath, const data::Transform& transform)
    : SimpleIndicator(std::move(templatePath), transform.position, transform.rotation) {}

SimpleIndicator::SimpleIndicator(std::string templatePath, Vec3 position, Vec3 rotation)
    : templatePath_(std::move(templatePath)) {
    take(IndicatorTemplates::Instantiate(templatePath_, nullptr));
    if (auto* o = indicator_.get()) o->setPose(position, quatFromEuler(rotation));
    Hide();
}

SimpleIndicator::SimpleIndicator(std::string templatePath) : templatePath_(std::move(templatePath)) {
    take(IndicatorTemplates::Instantiate(templatePath_, nullptr));
}

// visible() returns false until Show is called, even if the wrapped object is already being drawn.
SimpleIndicator::SimpleIndicator(scene::SceneObject* sceneObject, bool canBeDestroyed)
    : canbeDestroyed_(canBeDestroyed) {
    take(sceneObject);
}

void SimpleIndicator::take(scene::SceneObject* made) {
    indicator_ = Handle<scene::SceneObject>(made);
    renderer_ = Handle<render::MeshRenderer>(IndicatorTemplates::RendererOf(made));
}

// Switches the renderer and leaves `visible_` alone, which lets Blink change the picture without
// changing the mark's state.
void SimpleIndicator::draw(bool on) {
    if (auto* r = renderer_.get()) r->visible = on;
}

void SimpleIndicator::Show() {
    visible_ = true;
    draw(true);
}

void SimpleIndicator::Hide() {
    visible_ = false;
    draw(false);
}

// After Show, Blink(false) clears the picture while visible() still returns true, so a dark phase
// can be told from a hidden mark.
void SimpleIndicator::Blink(bool on) {
    draw(on);
}

void SimpleIndicator::Destroy() {
    if (!canbeDestroyed_) return;
    // A mark may already have gone with its scene.
    if (auto* o = indicator_.get()) o->destroy();
    // With the handles empty, later Show, Hide and SetTransform calls no longer touch the scene.
    indicator_.reset();
    renderer_.reset();
}

// Only the position is applied; the transform's rotation is ignored, and an empty optional leaves
// the mark where it is.
void SimpleIndicator::SetTransform(const std::optional<data::Transform>& transform) {
    if (!transform) return;
    if (auto* o = indicator_.get()) o->setPosition(transform->position);
}

// --- SimpleUIIndicator ---

SimpleUIIndicator::SimpleUIIndicator(LessonMainWindow* mainWindow, Action showAction, Action hideAction)
    : mainWindow_(mainWindow), showAction_(std::move(showAction)), hideAction_(std::move(hideAction)) {}

// An empty action is skipped, since calling an empty std::function throws.
void SimpleUIIndicator::Show() {
    if (showAction_) showAction_(mainWindow_.get());
}

void SimpleUIIndicator::Hide() {
    if (hideAction_) hideAction_(mainWindow_.get());
}

// --- SimpleSceneObject ---

std::shared_ptr<render::Material> SimpleSceneObject::MarkingMaterial() {
    // The weak pointer does not keep the material alive: it lasts while some mark or pulse holds
    // it, and the next call after that makes a new one.
    static std::weak_ptr<render::Material> shared;
    if (auto kept = shared.lock()) return kept;
    auto made = std::make_shared<render::Material>();
    made->shading = render::Shading::Unlit;
    made->colour = kPulseWhite;
    made->depthBias = 4;
    shared = made;
    return made;
}

SimpleSceneObject::SimpleSceneObject(std::string_view name1, std::string_view name2, std::string_view name3) {
    look(name1, name2, name3);
}

// Each failed step returns early and leaves the renderer handle and marking material empty, which
// makes Show do nothing.
void SimpleSceneObject::look(std::string_view name1, std::string_view name2, std::string_view name3) {
    auto* world = scene::World::current();
    auto* first = world ? world->find(name1) : nullptr;
    if (!first) {
        log::error("Can not find {}.", name1);
        return;
    }
    auto* second = first->findPath(name2);
    if (!second) {
        log::error("Can not find {}", name2);
        return;
    }
    auto* third = second->findPath(name3);
    if (!third) {
        log::error("Can not find {}", name3);
        return;
    }
    auto* r = IndicatorTemplates::RendererOf(third);
    renderer_ = Handle<render::MeshRenderer>(r);
    // Saved before Show replaces it, because Hide needs it to restore the line's own look.
    if (r) originalMaterial_ = r->material;
    indicatorMaterial_ = MarkingMaterial();
}

void SimpleSceneObject::Show() {
    auto* r = renderer_.get();
    if (!r || !indicatorMaterial_) return;
    r->material = indicatorMaterial_;
    pulse_ = pulse();
    visible_ = true;
}

void SimpleSceneObject::Hide() {
    pulse_.stop();
    if (auto* r = renderer_.get(); r && originalMaterial_) r->material = originalMaterial_;
    visible_ = false;
}

void SimpleSceneObject::Blink(bool) {
    log::error("Not implemented.");
}

void SimpleSceneObject::Destroy() {
    pulse_.stop();
    indicatorMaterial_.reset();
}

Task<> SimpleSceneObject::pulse() {
    if (!indicatorMaterial_) co_return;
    // The colour is the shared material's, so every marked line pulses together.
    auto material = indicatorMaterial_;
    // One cycle lasts 2 x 0.6 = 1.2 s, so 10000 cycles run for about 12000 s (3 h 20 min) and end
    // on white.
    for (int i = 0; i < kPulseCycles; ++i) {
        material->colour = kPulseRed;
        co_await Seconds(kPulseHalf);
        material->colour = kPulseWhite;
        co_await Seconds(kPulseHalf);
    }
}

// --- QuXianLine ---

QuXianLine::QuXianLine(bool isLeft) : isLeft_(isLeft) {
    look("Environment", "QuXian", isLeft ? "SXing_Line04" : "SXing_Line05");
}

// Hide has to come first if the line is to get its own material back, since the renderer and the
// saved material are let go here.
void QuXianLine::Destroy() {
    SimpleSceneObject::Destroy();
    renderer_.reset();
    originalMaterial_.reset();
}

// --- LeftRealMirrorBottom ---

LeftRealMirrorBottom::LeftRealMirrorBottom(scene::SceneObject* parent) : parent_(parent) {
    auto* made = parent ? IndicatorTemplates::Instantiate(kTemplate, parent) : nullptr;
    indicator_ = Handle<scene::SceneObject>(made);
    renderer_ = Handle<render::MeshRenderer>(IndicatorTemplates::RendererOf(made));
}

// The old blink is stopped first, so a repeated Show restarts the rhythm instead of running two at
// once. `visible_` stays true through the dark phases.
void LeftRealMirrorBottom::Show() {
    blink_.stop();
    if (auto* r = renderer_.get()) r->visible = true;
    blink_ = blink();
    visible_ = true;
}

void LeftRealMirrorBottom::Hide() {
    // Stopped before the renderer is switched off, so that a waiting blink step cannot switch it
    // on again.
    blink_.stop();
    if (auto* r = renderer_.get()) r->visible = false;
    visible_ = false;
}

void LeftRealMirrorBottom::Blink(bool) {
    log::error("Not implemented.");
}

void LeftRealMirrorBottom::Destroy() {
    blink_.stop();
    if (auto* o = indicator_.get()) o->destroy();
    indicator_.reset();
    renderer_.reset();
}

// After Show the mark is lit for 0.6 s, dark until 1.2 s, then lit again. The handle is read anew
// after each wait because the object may have gone meanwhile.
Task<> LeftRealMirrorBottom::blink() {
    for (int i = 0; i < kBlinkCycles; ++i) {
        co_await Seconds(kBlinkHalf);
        if (auto* r = renderer_.get()) r->visible = false;
        co_await Seconds(kBlinkHalf);
        if (auto* r = renderer_.get()) r->visible = true;
    }
}

}  // namespace vesk
