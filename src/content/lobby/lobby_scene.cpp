/*
 * Registers car-building functions under catalogue names and assembles the lobby out of separate
 * scene roots. Registration builds no car: each stored function does that when it is called with a
 * scene and a pose. Scene assembly runs in dependency order, as the camera controller needs the
 * showroom's cameras, the window manager needs the controller, and the lobby needs the manager.
 */
#include "content/lobby/lobby_scene.h"

#include "content/cars/car_model.h"
#include "content/cars/car_rig.h"
#include "content/lobby/showroom.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "lobby/lobby.h"
#include "lobby/lobby_camera_controller.h"
#include "lobby/lobby_ui_manager.h"
#include "lobby/vehicle_templates.h"

namespace vesk::content {

namespace {
constexpr float kFlightSeconds = 20;  // one pass along the overview's dolly

lobby::VehicleTemplate saloon(ManualGearType gate, Vec4 stripe) {
    // Captures by value, because the returned function outlives this call and its parameters.
    return [gate, stripe](scene::Scene& s, const Transform& pose) -> scene::SceneObject& {
        const auto dims = CarDimensions::saloon();
        auto& car = buildCar(s, "CarSaloon", dims, pose);
        addSaloonLooks(car, {.gate = gate, .stripe = stripe});
        // Takes the same dimensions as the body, so the tap box fits the car it is added to.
        addCarTapCollider(car, dims);
        return car;
    };
}
}  // namespace

void registerVehicleTemplates() {
    const Vec4 blue{0.16f, 0.51f, 0.89f, 1}, green{0.2f, 0.7f, 0.45f, 1}, amber{0.96f, 0.65f, 0.14f, 1};
    lobby::VehicleTemplates::add("vehicles/saloon", saloon(ManualGearType::H, blue));
    lobby::VehicleTemplates::add("vehicles/saloon_t", saloon(ManualGearType::T, green));
    lobby::VehicleTemplates::add("vehicles/saloon_auto", saloon(ManualGearType::H, amber));
    lobby::VehicleTemplates::add("vehicles/lorry", [](scene::Scene& s, const Transform& pose) -> scene::SceneObject& {
        const auto dims = CarDimensions::lorry();
        auto& car = buildCar(s, "CarLorry", dims, pose);
        addLorryLooks(car);
        addCarTapCollider(car, dims);
        return car;
    });
}

// Expects both camera pointers of the room to be set, as buildShowroom leaves them.
lobby::LobbytCamareController& flyShowroomCamera(scene::Scene& scene, const Showroom& room) {
    auto& controller = scene.addRoot("LobbyCameraController").addComponent<lobby::LobbytCamareController>();
    controller.duration = kFlightSeconds;
    controller.overallCamera = room.overallCamera;
    // The car camera starts at priority 9 against the overview's 10, so the overview shows until
    // the car camera is raised to 11.
    controller.carCamera = room.carCamera;
    return controller;
}

void buildLobbyScene(scene::Scene& scene) {
    Showroom room = buildShowroom(scene);
    auto& camera = flyShowroomCamera(scene, room);
    // The window manager opens its first window when it wakes; the lobby's routines reach it then.
    auto& manager = scene.addRoot("LobbyUIManager").addComponent<lobby::LobbyUIManager>();
    manager.cameraController = Handle<lobby::LobbytCamareController>(&camera);
    auto& lobby = scene.addRoot("Lobby").addComponent<lobby::Lobby>();
    lobby.uiManager = Handle<lobby::LobbyUIManager>(&manager);
}

}  // namespace vesk::content
