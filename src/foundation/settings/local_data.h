#pragma once
/// The device-local settings and state: account, seat, mirror and wheel placement, display and driving aids, sounds,
/// the learner's last choices and a few small collections. Every value is one property with its key and its default;
/// nothing else touches the preference store.
///
/// Flags are whole numbers that read true only when 1; positions are float pairs under "<Name>_X" and "<Name>_Y";
/// enumerations are their numbers; dates are local "yyyyMMddHHmmss" text; lists and maps are JSON text. A stored value
/// of the wrong shape reads as its default, and unreadable JSON is logged.
///
///     auto& settings = LocalData::Instance();
///     if (settings.BobaoOpened()) ...;
///     settings.SetSteeringWheelPos({120, 40});
///
/// The program opens the store once (`Open`), calls `Tick` every frame so that writes reach the disk within a second,
/// and `Close` at exit.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "foundation/base/singleton.h"
#include "foundation/data/lesson_enums.h"
#include "foundation/data/lesson_type.h"
#include "foundation/data/selections.h"
#include "foundation/data/service_records.h"
#include "foundation/data/vehicle_enums.h"
#include "foundation/settings/settings_enums.h"
#include "foundation/settings/tip_status_data.h"

namespace vesk::host {
class Preferences;
}

namespace vesk {

class LocalData : public base::Singleton<LocalData> {
public:
    using Time = std::chrono::system_clock::time_point;
    using DownloadStatusMap = std::map<std::uint32_t, DownloadStatus>;

    /// The date that stands for "never": no location request was recorded.
    static constexpr Time kMinDate{};

    static constexpr std::string_view LicenseTypeSelectedKey = "LicenseTypeSelected";
    static constexpr std::string_view PreLocationRequestTimeKey = "LastLocationRequestTime";
    static constexpr std::string_view PreLocationRequestTimeFormat = "yyyyMMddHHmmss";
    static constexpr std::string_view TipStatusDataKey = "TipStatusData";
    static constexpr std::string_view SelectedRouteKey = "k2SelectedRoute";
    static constexpr std::string_view DownloadStatusKey = "DownloadStatus";
    static constexpr std::string_view RoundAboutFinishStatusKey = "RoundAboutFinishStatus";

    // --- The store ---
    /// Opens the store in `file` (a damaged one is set aside) and forgets every cached value, as a new process would.
    void Open(const std::filesystem::path& file);
    /// Uses a store that someone else owns (tests); null detaches. Forgets every cached value.
    void Attach(host::Preferences* store);
    /// Each frame, with the frame's time in seconds: writes that have waited long enough go to disk.
    void Tick(double now);
    /// Writes everything now, lets go of an owned store and forgets every cached value. A refusal of the disk is
    /// logged.
    void Close();
    host::Preferences* Store() const { return store_; }

    // --- Account ---
    std::string UserId() const { return text("UserID"); }
    void SetUserId(const std::string& v) { setText("UserID", v); }
    std::string TempUserId() const { return text("TempUserID"); }
    void SetTempUserId(const std::string& v) { setText("TempUserID", v); }
    bool IsLoggedin() const { return flag("IsLoggedin", false); }
    void SetIsLoggedin(bool v) { setFlag("IsLoggedin", v); }
    std::string UserName() const { return text("UserName"); }
    void SetUserName(const std::string& v) { setText("UserName", v); }
    bool AggredUserPrivateAggrement() const { return flag("AggredUserPrivateAggrement", false); }
    void SetAggredUserPrivateAggrement(bool v) { setFlag("AggredUserPrivateAggrement", v); }

    // --- Placement ---
    Vec2 K2LeftMirrorRotation() const { return pair("K2LeftMirrorRotation", {0, 0}); }
    void SetK2LeftMirrorRotation(Vec2 v) { setPair("K2LeftMirrorRotation", v); }
    Vec2 K2RightMirrorRotation() const { return pair("K2RightMirrorRotation", {0, 0}); }
    void SetK2RightMirrorRotation(Vec2 v) { setPair("K2RightMirrorRotation", v); }
    Vec2 B2K2LeftMirrorRotation() const { return pair("B2K2LeftMirrorRotation", {0, 0}); }
    void SetB2K2LeftMirrorRotation(Vec2 v) { setPair("B2K2LeftMirrorRotation", v); }
    Vec2 B2K2RightMirrorRotation() const { return pair("B2K2RightMirrorRotation", {0, 0}); }
    void SetB2K2RightMirrorRotation(Vec2 v) { setPair("B2K2RightMirrorRotation", v); }
    Vec2 LeftMirrorRotation() const { return pair("LeftMirrorRotation", {0, 0}); }
    void SetLeftMirrorRotation(Vec2 v) { setPair("LeftMirrorRotation", v); }
    Vec2 RightMirrorRotation() const { return pair("RightMirrorRotation", {0, 0}); }
    void SetRightMirrorRotation(Vec2 v) { setPair("RightMirrorRotation", v); }
    Vec2 SeatOffset() const { return pair("SeatOffset", {0, 0}); }
    void SetSeatOffset(Vec2 v) { setPair("SeatOffset", v); }
    /// Defaults to the screen's left inset (recomputed while nothing is stored) and 0.
    Vec2 SteeringWheelPos() const;
    void SetSteeringWheelPos(Vec2 v) { setPair("SteeringWheelPos", v); }
    float SceneViewingCameraHeight() const { return real("SceneViewingCameraHeight", 5); }
    void SetSceneViewingCameraHeight(float v) { setReal("SceneViewingCameraHeight", v); }

    // --- Display and driving aids ---
    bool K2IndicatorVisible() const { return flag("K2IndicatorVisible", true); }
    void SetK2IndicatorVisible(bool v) { setFlag("K2IndicatorVisible", v); }
    bool MinimapVisible() const { return flag("MinimapVisible", true); }
    void SetMinimapVisible(bool v) { setFlag("MinimapVisible", v); }
    bool K3MinimapVisible() const { return flag("K3MinimapVisible", true); }
    void SetK3MinimapVisible(bool v) { setFlag("K3MinimapVisible", v); }
    bool SteeringWheelAutoReturn();
    void SetSteeringWheelAutoReturn(bool v);
    bool TurnLightAutoReturn() const { return flag("TurnLightAutoReturn", false); }
    void SetTurnLightAutoReturn(bool v) { setFlag("TurnLightAutoReturn", v); }
    bool ShowSteeringRouteInfoK2() const { return flag("ShowSteeringRouteInfoK2", true); }
    void SetShowSteeringRouteInfoK2(bool v) { setFlag("ShowSteeringRouteInfoK2", v); }
    bool ShowSteeringRouteInfoB2K2() const { return flag("ShowSteeringRouteInfoB2K2", true); }
    void SetShowSteeringRouteInfoB2K2(bool v) { setFlag("ShowSteeringRouteInfoB2K2", v); }
    bool ShowSteeringRouteInfoK3() const { return flag("ShowSteeringRouteInfoK3", false); }
    void SetShowSteeringRouteInfoK3(bool v) { setFlag("ShowSteeringRouteInfoK3", v); }
    bool ShowSteeringRouteInfoB2K3() const { return flag("ShowSteeringRouteInfoB2K3", false); }
    void SetShowSteeringRouteInfoB2K3(bool v) { setFlag("ShowSteeringRouteInfoB2K3", v); }
    bool ShowSteeringRouteInfoBasicPractice() const { return flag("ShowSteeringRouteInfoBasicPractice", true); }
    void SetShowSteeringRouteInfoBasicPractice(bool v) { setFlag("ShowSteeringRouteInfoBasicPractice", v); }
    bool ShowSteeringRouteInfoAdvancedPractice() const { return flag("ShowSteeringRouteInfoAdvancedPractice", false); }
    void SetShowSteeringRouteInfoAdvancedPractice(bool v) { setFlag("ShowSteeringRouteInfoAdvancedPractice", v); }
    bool EduStartTipDisabled() const { return flag("EduStartTipDisabled", false); }
    void SetEduStartTipDisabled(bool v) { setFlag("EduStartTipDisabled", v); }
    bool IsDeviceChecked() const { return flag("DeviceChecked", false); }
    void SetIsDeviceChecked(bool v) { setFlag("DeviceChecked", v); }
    /// Whether the licence chooser was offered at the first start; not the licence itself.
    bool LicenseTypeSelected() const { return flag(LicenseTypeSelectedKey, false); }
    void SetLicenseTypeSelected(bool v) { setFlag(LicenseTypeSelectedKey, v); }

    // --- Sound ---
    bool VehicleSoundFXOpened() const { return flag("VehicleSoundFXOpened", true); }
    void SetVehicleSoundFXOpened(bool v) { setFlag("VehicleSoundFXOpened", v); }
    float VehicleSoundFXVolume() const { return real("VehicleSoundFXVolume", 0.8f); }
    void SetVehicleSoundFXVolume(float v) { setReal("VehicleSoundFXVolume", v); }
    /// Click sounds of the screens.
    bool YinxiaoOpened();
    void SetYinxiaoOpened(bool v);
    float YinxiaoVolume() const { return real("YinxiaoVolume", 0.6f); }
    void SetYinxiaoVolume(float v) { setReal("YinxiaoVolume", v); }
    /// Spoken announcements.
    bool BobaoOpened() const { return flag("YuYinBobao", true); }
    void SetBobaoOpened(bool v) { setFlag("YuYinBobao", v); }
    float BobaoVolume() const { return real("BobaoVolume", 1); }
    void SetBobaoVolume(float v) { setReal("BobaoVolume", v); }

    // --- Navigation memory ---
    /// A stored number that is not a tab reads as the sound tab.
    SettingUITab SettingTab() const;
    void SetSettingTab(SettingUITab v) { setInt("SettingTab", static_cast<std::int64_t>(v)); }
    vesk::SceneViewMode SceneViewMode() const;
    void SetSceneViewMode(vesk::SceneViewMode v) { setInt("SceneViewMode", static_cast<std::int64_t>(v)); }
    LessonType K3LastSelection() const { return lesson("K3LastSelection", LessonType::PrepareDrive); }
    void SetK3LastSelection(LessonType v) { setInt("K3LastSelection", static_cast<std::uint16_t>(v)); }
    LessonType B2K2LastSelection() const { return lesson("B2K2LastSelection", LessonType::QuXian); }
    void SetB2K2LastSelection(LessonType v) { setInt("B2K2LastSelection", static_cast<std::uint16_t>(v)); }
    /// Index into the light simulation's car list; -1 for none chosen yet.
    std::int32_t LightSimulationSelectedCar() const { return integer("LightSimulationSelectedCar", -1); }
    void SetLightSimulationSelectedCar(std::int32_t v) { setInt("LightSimulationSelectedCar", v); }

    // --- Selections ---
    /// The vehicle of the licence entries; the gear is not stored but follows the licence (Auto for C2).
    SelectedVehicle LicenseSelectedVehicle();
    void SetLicenseSelectedVehicle(const SelectedVehicle& v);
    /// The vehicle of basic and advanced practice; always licence C2.
    SelectedVehicle AdvancedSelectedVehicle();
    void SetAdvancedSelectedVehicle(const SelectedVehicle& v);
    SelectedRealEnv K2SelectedRealEnv();
    void SetK2SelectedRealEnv(const SelectedRealEnv& v);
    SelectedRealEnv K3SelectedRealEnv();
    void SetK3SelectedRealEnv(const SelectedRealEnv& v);
    vesk::SelectedCity GetSelectedCity();
    void SetSelectedCity(const vesk::SelectedCity& v);
    /// `kMinDate` when no request was recorded, or when the stored text is not a date (logged).
    Time LastLocationRequestTime();
    void SetLastLocationRequestTime(Time v);
    /// The same record on every call: change it in place, then store it with `SetRatingRecord`.
    std::shared_ptr<vesk::RatingRecord> GetRatingRecord();
    void SetRatingRecord(std::shared_ptr<vesk::RatingRecord> v);

    /// The route chosen at an exam site for a yard lesson and gearbox; 0 when none was.
    std::int32_t GetSelectedRoute(std::uint32_t envId, LessonType lesson, GearType gear);
    void SetSelectedRoute(std::uint32_t envId, LessonType lesson, GearType gear, std::int32_t route);
    /// Site id in bits 32-63, lesson number in bits 16-31, gearbox in bits 0-7.
    static std::int64_t RouteKey(std::uint32_t envId, LessonType lesson, GearType gear);

    /// The same record on every call; `SetDisplayed` on it, then store it with `SetTipStatusData`.
    std::shared_ptr<vesk::TipStatusData> GetTipStatusData();
    void SetTipStatusData(std::shared_ptr<vesk::TipStatusData> v);
    /// Download state per exam-site id; the same map on every call.
    std::shared_ptr<DownloadStatusMap> GetDownloadStatus();
    void SetDownloadStatus(std::shared_ptr<DownloadStatusMap> v);

    // --- Values that nothing uses yet ---
    bool IsFirstAfterInstall() const { return flag("FirstAfterInstall", true); }
    void SetIsFirstAfterInstall(bool v) { setFlag("FirstAfterInstall", v); }
    std::int32_t LoginCount() const { return integer("LoginCount", 0); }
    void SetLoginCount(std::int32_t v) { setInt("LoginCount", v); }
    std::string PhoneNum() const { return text("PhoneNum"); }
    void SetPhoneNum(const std::string& v) { setText("PhoneNum", v); }
    std::string PhoneNumLastTime() const { return text("PhoneNumLastTime"); }
    void SetPhoneNumLastTime(const std::string& v) { setText("PhoneNumLastTime", v); }
    bool IsDataMigrated() const { return flag("IsDataMigrated", false); }
    void SetIsDataMigrated(bool v) { setFlag("IsDataMigrated", v); }
    std::int32_t LearningTime() const { return integer("UsedTime", 0); }
    void SetLearningTime(std::int32_t v) { setInt("UsedTime", v); }
    std::int32_t EmpiricalValue() const { return integer("EmpiricalValue", 0); }
    void SetEmpiricalValue(std::int32_t v) { setInt("EmpiricalValue", v); }
    bool ClickSoundOpended() const { return flag("ClickSound", true); }
    void SetClickSoundOpended(bool v) { setFlag("ClickSound", v); }
    float ClickSoundVolume() const { return real("ClickSoundVolume", 0.8f); }
    void SetClickSoundVolume(float v) { setReal("ClickSoundVolume", v); }
    bool ShowVehicleTrajectoryK2() const { return flag("ShowVehicleTrajectoryK2", true); }
    void SetShowVehicleTrajectoryK2(bool v) { setFlag("ShowVehicleTrajectoryK2", v); }
    bool ShowVehicleTrajectoryK3() const { return flag("ShowVehicleTrajectoryK3", false); }
    void SetShowVehicleTrajectoryK3(bool v) { setFlag("ShowVehicleTrajectoryK3", v); }
    bool ShowVehicleTrajectoryBasicPractice() const { return flag("ShowVehicleTrajectoryBasicPractice", true); }
    void SetShowVehicleTrajectoryBasicPractice(bool v) { setFlag("ShowVehicleTrajectoryBasicPractice", v); }
    bool ShowVehicleTrajectoryAdvancePractice() const { return flag("ShowVehicleTrajectoryAdvancePractice", false); }
    void SetShowVehicleTrajectoryAdvancePractice(bool v) { setFlag("ShowVehicleTrajectoryAdvancePractice", v); }
    bool QuXianRoutePopupShowed() const { return flag("QuXianRoutePopupShowed", false); }
    void SetQuXianRoutePopupShowed(bool v) { setFlag("QuXianRoutePopupShowed", v); }
    bool ChangeEnvBtnClicked() const { return flag("ChangeEnvBtnClicked", false); }
    void SetChangeEnvBtnClicked(bool v) { setFlag("ChangeEnvBtnClicked", v); }
    /// Read afresh on every call.
    std::map<std::int32_t, std::string> K2RealEnvPreSelected() const;
    void SetK2RealEnvPreSelected(const std::map<std::int32_t, std::string>& v);
    std::map<std::uint32_t, std::int64_t> K2RealEnvTimeStamps() const;
    void SetK2RealEnvTimeStamps(const std::map<std::uint32_t, std::int64_t>& v);

    /// The mode last chosen for a lesson; also its proficiency, capped at 100.
    LessonMode GetLastMode(LessonType lesson) const;
    void SetLastMode(LessonType lesson, LessonMode mode);
    std::int32_t GetProficiency(LessonType lesson) const;

    /// Four flags, one per roundabout exercise. An array of another length is refused with an error.
    std::vector<bool> RoundAboutFinishStatus();
    void SetRoundAboutFinishStatus(const std::vector<bool>& v);

private:
    friend class base::Singleton<LocalData>;
    LocalData();
    ~LocalData();

    void forgetCache();

    std::int64_t getInt(std::string_view key, std::int64_t fallback) const;
    void setInt(std::string_view key, std::int64_t value);
    std::int32_t integer(std::string_view key, std::int32_t fallback) const;
    bool flag(std::string_view key, bool fallback) const { return getInt(key, fallback ? 1 : 0) == 1; }
    void setFlag(std::string_view key, bool value) { setInt(key, value ? 1 : 0); }
    float real(std::string_view key, float fallback) const;
    void setReal(std::string_view key, float value);
    std::string text(std::string_view key) const;
    void setText(std::string_view key, std::string value);
    Vec2 pair(std::string_view name, Vec2 fallback) const;
    void setPair(std::string_view name, Vec2 value);
    LessonType lesson(std::string_view key, LessonType fallback) const;
    SelectedRealEnv readRealEnv(std::string_view prefix) const;
    void writeRealEnv(std::string_view prefix, const SelectedRealEnv& v);
    void loadRoutes();
    void warnDetached() const;

    host::Preferences* store_ = nullptr;
    std::unique_ptr<host::Preferences> owned_;
    mutable bool warnedDetached_ = false;

    std::int32_t steeringWheelAutoReturn_ = -1;
    std::int32_t yinxiaoOpened_ = -1;
    std::optional<vesk::SelectedCity> selectedCity_;
    Time dateTime_ = kMinDate;
    bool dateTimeComplained_ = false;
    SelectedVehicle licenseSelectedVehicleCache_ = SelectedVehicle::Default();
    SelectedVehicle advancedSelectedVehicleCache_ = SelectedVehicle::Default();
    std::optional<SelectedRealEnv> k2SelectedRealEnvCache_;
    std::optional<SelectedRealEnv> k3SelectedRealEnvCache_;
    std::shared_ptr<vesk::RatingRecord> ratingRecord_;
    std::shared_ptr<std::map<std::int64_t, std::int32_t>> k2SelectedRoute_;
    std::shared_ptr<vesk::TipStatusData> tipStatusData_;
    std::optional<std::vector<bool>> roundAboutFinishStatus_;
    std::shared_ptr<DownloadStatusMap> downloadStatus_;
};

}  // namespace vesk
