#include "lessons/framework/effects/opening_flight.h"

#include "engine/runtime/ui_document_view.h"
#include "engine/scene/scene_object.h"

namespace vesk {

OpeningAnimation& OpeningFlight::Make(scene::SceneObject& parent, CameraBrainView& brain) {
    auto& object = parent.addChild(std::string(kObjectName));
    auto& camera = object.addComponent<VirtualCameraObject>(brain);
    camera.camera.priority = OpeningAnimation::kPriority;
    camera.camera.setEnabled(false);
    // The document before the flight, which looks for its overlay there when it wakes.
    object.addComponent<UiDocumentView>(kLayout, std::string(kObjectName), kSortingOrder);
    auto& flight = object.addComponent<OpeningAnimation>();
    flight.camera = Handle<VirtualCameraObject>(&camera);
    return flight;
}

}  // namespace vesk
