#pragma once
/// The lobby scene: the showroom with its flying overview camera, the lobby's start-up and its window manager;
/// and the car templates that the vehicle catalogue names, each a live car with a tap target named "Car".

namespace vesk::scene {
class Scene;
}
namespace vesk::lobby {
class LobbytCamareController;
}

namespace vesk::content {

/// Registers "vehicles/saloon", "vehicles/saloon_t", "vehicles/saloon_auto" and "vehicles/lorry".
void registerVehicleTemplates();

/// The showroom, the camera flight, `Lobby` and `LobbyUIManager`.
void buildLobbyScene(scene::Scene& scene);

struct Showroom;

/// Flies the overview camera of a showroom built by `buildShowroom` back and forth along its dolly.
lobby::LobbytCamareController& flyShowroomCamera(scene::Scene& scene, const Showroom& room);

}  // namespace vesk::content
