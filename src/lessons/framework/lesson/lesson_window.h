#pragma once
/// Base of the windows of a lesson scene: each has a scene object of its own, named after its window type under
/// "UIManager", holding the window type's layout document, whose element "Root" the window shows.

#include "engine/core/handle.h"
#include "engine/runtime/ui_document_view.h"
#include "foundation/windows/window.h"
#include "lessons/framework/lesson/lesson_ui_manager.h"

namespace vesk {

class LessonWindow : public Window {
public:
    LessonWindow(WindowType type, LessonUIManager& manager) : windowType_(type), uiManager_(manager) {}

    void Init() override;
    /// Takes the window's object, and its document, away with the window.
    void Release() override;

    WindowType windowType() const { return windowType_; }
    LessonUIManager& uiManager() const { return uiManager_; }
    scene::SceneObject* gameObject() const { return gameObject_.get(); }

protected:
    /// Finds the layout's "Root"; null without a layout or a screen.
    ui::Element* buildDocument();

private:
    WindowType windowType_;
    LessonUIManager& uiManager_;
    Handle<scene::SceneObject> gameObject_;
    Handle<UiDocumentView> uiDocument_;
};

}  // namespace vesk
