/*
 * Gives a popup form a scene object of its own. `create` adds a root object to the active scene,
 * attaches the host component and marks the object as kept; `start` opens the layout document and
 * passes it to the callback, and `onDestroy` closes it.
 */
#include "foundation/ui/popup_host.h"

#include "engine/core/log.h"
#include "engine/runtime/display.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace vesk::ui {

scene::SceneObject* PopupHost::create(std::string objectName, std::string layoutPath, int sortingOrder,
                                      Started started) {
    auto* world = scene::World::current();
    if (!world) return nullptr;
    auto& object = world->activeScene().addRoot(objectName);
    object.addComponent<PopupHost>(std::move(layoutPath), objectName, sortingOrder, std::move(started));
    world->keep(object);
    return &object;
}

void PopupHost::start() {
    auto* display = vesk::Display::main();
    if (!display) return;
    try {
        auto& doc = display->loader().open(display->panel(), layoutPath_, name_, sortingOrder_);
        document_ = Handle<Document>(&doc);
        invokeSlot(started_, doc);
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }
}

void PopupHost::onDestroy() {
    // The handle is empty if `start` opened no document or the document has already gone.
    if (auto* d = document_.get()) d->destroy();
}

}  // namespace vesk::ui
