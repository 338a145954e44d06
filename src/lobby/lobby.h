#pragma once
/// The start of the app, on the lobby scene: on the first lobby of a process it tests the connection, gives a new
/// install its user id, loads the learner's records, loads the catalogues, offers the licence chooser once per
/// install (after the agreements, when those are asked) and creates the learner's car on its spot in the showroom.
/// Every later lobby only puts the kept car back on that spot. Two routines do this side by side: the creation routine
/// when the object wakes, the start routine when it starts.

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"

namespace vesk::lobby {

class LobbyUIManager;

class Lobby : public scene::Component {
public:
    static constexpr Vec3 kSpotC1C2{0, 0, 0};
    static constexpr Vec3 kSpotB2{-2.37f, 0, -3.77f};
    static constexpr float kSpotHeight = 0.03f;  ///< m above the floor where the car is put down
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kFramesAfterLicence = 3;
    static constexpr const char* kLobbyConfig = "vehicleconfiglobby";
    static constexpr const char* kNoConnectionText = "检测到网络状态较差，请检查您的手机联网状态后重新尝试。";
    static constexpr const char* kThanksText = "感谢您的评价\n您的认可是我们做好产品最大的动力!";

    /// True from the start of the process until the first start routine has put the car down.
    static inline bool FirstTimeLoad = true;
    /// The crash reports' application id: a setting.
    static inline std::string crashReportAppId = "5a1e0c3b7d";
    /// How the app quits; the program sets it.
    static inline std::function<void()> quitApplication;
    /// The blur behind the lobby's panels, when the renderer has one; the program sets it.
    static inline std::function<void(bool)> blurFeature;

    /// Creates the car of the stored choice on its spot with the lobby's configuration, then releases the car
    /// there was when `preVehicleId` is 0 or more, and publishes the new one.
    static Task<> LoadVehicle(std::int32_t preVehicleId);
    /// Whether a car is being created; a lesson does not start meanwhile.
    static bool IsVehicleLoading() { return vehicleLoads_ > 0; }
    /// The spot of the stored licence's vehicle, at height `y`.
    static Vec3 getVehiclePos(float y);
    /// Gives the install a user id when it has none: up to three tries; an empty id after the third.
    static Task<> CreatUserIdAndMigrateDataIfNecessary();
    /// Shows the income button on the home screen when the learner's records name them an agent; runs once the
    /// records have loaded.
    void processPromition();
    void EnableRenderFeature(bool enable);

    Handle<LobbyUIManager> uiManager;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onFocus(bool focused) override;

private:
    Task<> creationRoutine();
    Task<> startRoutine();

    static inline int vehicleLoads_ = 0;
    /// Done once the learner has accepted the agreements, or when none were asked: the licence chooser comes after.
    Event agreementSettled_;
    Routines routines_;
};

}  // namespace vesk::lobby
