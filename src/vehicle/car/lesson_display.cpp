#include "vehicle/car/lesson_display.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace vesk {

LessonDisplay* findLessonDisplay(scene::World& world) {
    auto* launcher = world.find("Launcher");
    if (!launcher) {
        log::error("Cannot find launcher.");
        return nullptr;
    }
    for (auto& c : launcher->components())
        if (auto* source = dynamic_cast<LessonDisplaySource*>(c.get())) return source->lessonMainWindow();
    return nullptr;
}

}  // namespace vesk
