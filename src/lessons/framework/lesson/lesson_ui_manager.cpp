/*
 * Creates windows on demand, keeps one current and tears them all down together. SwitchTo and
 * GetWindow share the same slots, so a window prepared through GetWindow is the one later shown.
 * Init must come first, since the layouts and the lesson are stored there before the main window
 * opens. After Release, requests for a window yield nothing.
 */
#include "lessons/framework/lesson/lesson_ui_manager.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "lessons/framework/lesson/lesson_main_window.h"

namespace vesk {

namespace {
std::size_t slot(WindowType type) {
    return static_cast<std::size_t>(type);
}
}  // namespace

void LessonUIManager::Init(Lesson* curLesson) {
    uiData_ = lessonUIData;
    currentLesson_ = curLesson;
    SwitchTo(WindowType::MainWindow);
}

std::unique_ptr<Window> LessonUIManager::CreateWindow(WindowType type) {
    if (type == WindowType::None) return nullptr;
    if (type == WindowType::PauseWindow || slot(type) >= kSlots) {
        log::error("LessonUIManager not supported window type.");
        return nullptr;
    }
    // An entry in the table wins over the built-in main window. An empty result leaves the slot
    // empty, so the next request tries again.
    if (auto& make = windowMakers[slot(type)]) return make(*this);
    // The driving screen's window is the framework's own; the others come with their screens.
    if (type == WindowType::MainWindow) return Window::Create<LessonMainWindow>(*this);
    return nullptr;
}

void LessonUIManager::SwitchTo(WindowType type, const std::any& parameters) {
    if (released_ || type == WindowType::Count || type == curWindowType_) return;
    preWindowType_ = curWindowType_;
    if (preWindowType_ != WindowType::Count)
        if (auto& previous = windows_[slot(preWindowType_)]) previous->Hide(true);
    // The type is recorded even when no window can be made: the previous one is hidden, curWindow_
    // ends up empty, and repeating the same type returns early.
    curWindowType_ = type;
    Window* window = nullptr;
    if (slot(type) < kSlots) {
        auto& held = windows_[slot(type)];
        if (!held) held = CreateWindow(type);
        window = held.get();
    }
    if (window) window->Show(true, parameters);
    // Set after Show, so code running inside Show still gets the earlier window from curWindow().
    curWindow_ = Handle<Window>(window);
}

scene::SceneObject* LessonUIManager::gameObject() {
    if (!gameObject_)
        if (auto* world = scene::World::current())
            gameObject_ = Handle<scene::SceneObject>(&world->activeScene().addRoot("UIManager"));
    return gameObject_.get();
}

Window* LessonUIManager::GetWindow(WindowType type) {
    if (released_ || type == WindowType::Count || slot(type) >= kSlots) return nullptr;
    auto& held = windows_[slot(type)];
    if (!held) held = CreateWindow(type);
    return held.get();
}

void LessonUIManager::Update() {
    if (auto* window = curWindow()) window->Update();
}

void LessonUIManager::Release() {
    if (released_) return;
    // Set before the loop, so a window that calls SwitchTo or GetWindow while releasing cannot
    // fill a slot again.
    released_ = true;
    curWindow_.reset();
    for (auto& window : windows_) {
        if (!window) continue;
        window->Release();
        // A window may be releasing from inside its own handler: free it at the end of the frame.
        if (auto* world = scene::World::current())
            world->deferDestroy(std::move(window));
        else
            window.reset();
    }
}

}  // namespace vesk
