#pragma once
/// The program: the one place that registers scenes, lessons, elements and back ends, and starts the first scene.
/// The window drives it in real time; the drive tool drives the same object on a virtual clock.

#include <memory>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "engine/assets/asset_store.h"
#include "engine/host/host.h"
#include "engine/render/image.h"
#include "engine/runtime/display.h"
#include "engine/runtime/runtime.h"
#include "services/services.h"

namespace vesk::app {

class App {
public:
    /// `interactive` opens a real window and the speakers; otherwise the program draws with no display and sound
    /// runs on the clock in silence. Throws `render::WindowError` when it cannot draw.
    App(LaunchOptions options, bool interactive);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    Runtime& runtime() { return runtime_; }
    Display& display() { return *display_; }
    /// Draws the current frame to completion and gives it as a picture.
    render::Image shot();
    scene::World& world() { return runtime_.world(); }
    const LaunchOptions& options() const { return options_; }

    /// Starts loading a scene by name; false when there is none.
    bool openScene(const std::string& name);
    /// The scene the program opens first: the one asked for, or the lobby.
    std::string firstScene() const;

    /// Lines spoken and errors reported since the last call, for the drive tool.
    std::vector<std::string> takeSpoken();
    std::vector<std::string> takeErrors();

private:
    void registerScenes();
    /// The car park of basic parking practice and its six lessons.
    void registerBasicPractice();
    /// The yard lesson scene, the yard lessons it builds and the demonstration tracks they play.
    void registerYardLessons();
    /// The lobby: its elements, the car templates, its scene and what it asks of the program.
    void registerLobby();
    /// The driving screen's elements and its developer scenes.
    void registerLessonScreen();
    /// The layouts of the lesson windows, from "Data/LessonUIData".
    void loadLessonUIData();
    /// The lesson overlays' elements, the scene viewer's windows and their developer scene.
    void registerLessonPopups();
    /// The result window, its pages and the opening overlay by type name, the confetti at a good finish, and the
    /// result's developer scenes.
    void registerLessonResults();
    /// The town of the road test and, on it, the road lessons.
    void registerRoad();
    void registerRoadLessons();
    /// Opens the device settings in the data folder and keeps them saved every frame.
    void openSettings();
    /// Makes the online services on the back ends that the settings choose.
    void openServices();

    LaunchOptions options_;
    std::unique_ptr<assets::AssetStore> assets_;
    std::unique_ptr<Display> display_;  // outlives the world, whose meshes and textures need its context
    Runtime runtime_;
    Task<scene::SceneLoadResult> loading_;
    std::vector<std::string> spoken_;
    std::vector<std::string> errors_;
    int errorSink_ = 0;
    Connections frameHooks_;
    std::unique_ptr<host::Host> host_;
    std::unique_ptr<services::Services> services_;  // uses the host
};

}  // namespace vesk::app
