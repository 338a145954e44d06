/*
 * Gives a lesson window its scene object and layout document on Init and takes them away on
 * Release. Init hands the found element to the base as its root before the base's own Init runs.
 */
#include "lessons/framework/lesson/lesson_window.h"

#include "engine/core/enum_names.h"
#include "engine/scene/scene_object.h"

namespace vesk {

ui::Element* LessonWindow::buildDocument() {
    if (gameObject_) return root();
    auto* parent = uiManager_.gameObject();
    if (!parent) return nullptr;
    auto name = std::string(enumName(windowType_));
    auto& object = parent->addChild(name);
    // Stored before the layout lookup, so Release also destroys an object that got no document,
    // and a repeated call returns the current root instead of adding a second object.
    gameObject_ = Handle<scene::SceneObject>(&object);
    auto* data = uiManager_.uiData();
    auto* layout = data ? data->GetVisualTreeAssets(static_cast<int>(windowType_)) : nullptr;
    if (!layout || !layout->isSet()) return nullptr;
    auto& view = object.addComponent<UiDocumentView>(layout->key, name);
    uiDocument_ = Handle<UiDocumentView>(&view);
    auto* document = view.document();
    return document ? document->root().find("Root") : nullptr;
}

void LessonWindow::Init() {
    setRoot(buildDocument());
    Window::Init();
}

void LessonWindow::Release() {
    Window::Release();
    if (auto* object = gameObject_.get()) object->destroy();
    gameObject_.reset();
    uiDocument_.reset();
}

}  // namespace vesk
