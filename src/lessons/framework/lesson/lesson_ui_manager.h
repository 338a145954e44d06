#pragma once
/// The windows of a lesson scene: one slot per window type, each window made on first need by the table that the
/// windows' owners fill, one window shown at a time. A released manager has no window and makes none.

#include <any>
#include <array>
#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/ui_layout_tables.h"
#include "foundation/windows/window.h"
#include "lessons/framework/lesson/window_type.h"

namespace vesk {

class Lesson;
class LessonUIManager;

class LessonUIManager : public Trackable {
public:
    static constexpr std::size_t kSlots = static_cast<std::size_t>(WindowType::Count);
    using WindowMaker = std::function<std::unique_ptr<Window>(LessonUIManager&)>;
    /// How each window type is made; a type without an entry has no window, except the main window, which is a
    /// `LessonMainWindow` unless the entry says otherwise.
    static inline std::array<WindowMaker, kSlots> windowMakers;

    /// The layouts of the lesson windows, which the app provides from its packaged data.
    static inline std::shared_ptr<const data::LessonUIData> lessonUIData;

    /// Takes the window layouts and opens the main window.
    void Init(Lesson* curLesson);
    const data::LessonUIData* uiData() const { return uiData_.get(); }
    /// The object "UIManager" under which the windows' objects live; made on first use.
    scene::SceneObject* gameObject();
    void SwitchTo(WindowType type, const std::any& parameters = {});
    /// The slot's window, made on first request without being shown; none for Count and after `Release`.
    Window* GetWindow(WindowType type);
    void Update();
    /// Releases every window made, in slot order; harmless twice.
    void Release();

    Window* curWindow() const { return released_ ? nullptr : curWindow_.get(); }
    WindowType preWindowType() const { return preWindowType_; }
    WindowType curWindowType() const { return curWindowType_; }
    Lesson* currentLesson() const { return currentLesson_; }
    bool released() const { return released_; }

private:
    std::unique_ptr<Window> CreateWindow(WindowType type);

    WindowType preWindowType_ = WindowType::Count;
    WindowType curWindowType_ = WindowType::Count;
    Handle<Window> curWindow_;
    std::array<std::unique_ptr<Window>, kSlots> windows_;
    Lesson* currentLesson_ = nullptr;
    std::shared_ptr<const data::LessonUIData> uiData_;
    Handle<scene::SceneObject> gameObject_;
    bool released_ = false;
};

}  // namespace vesk
