#pragma once
/// What the device around the program supplies: the distribution channel and its store, WeChat and Apple sign-in,
/// the location service, storage, the screen's safe area and crash reports. On a phone these are calls into the
/// host activity; on the desktop `DesktopHost` answers honestly that most are absent; tests supply their own.
/// Every callback runs on the main thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vesk::host {

/// The channel number a host reports when it was not distributed through a store of its own.
constexpr int kDefaultChannel = 11;

/// Pixels of the screen's edges that system bars or cut-outs cover.
struct SafeArea {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// The state of the device location service, as it is polled after starting it.
enum class LocationStatus { Stopped, Initializing, Running, Failed };

struct GeoPosition {
    double latitude = 0;   ///< degrees north
    double longitude = 0;  ///< degrees east
};

class Host {
public:
    virtual ~Host() = default;

    /// The distribution channel number; 0 to 9 name a store, anything else means none.
    virtual int channel() = 0;
    /// Opens this app's page in the store app of `marketPackage`.
    virtual void openStorePage(std::string_view appPackage, int channel, std::string_view marketPackage) = 0;

    virtual bool weChatInstalled() = 0;
    /// Asks WeChat to sign in; `done` receives the authorisation code, empty when the sign-in failed.
    virtual void requestWeChatLogin(std::function<void(const std::string& code)> done) = 0;
    virtual bool appleSignInAvailable() = 0;

    /// Starts the location service with the accuracy wanted, in metres; poll `locationStatus` afterwards.
    virtual void startLocation(float desiredAccuracy) = 0;
    virtual void stopLocation() = 0;
    virtual LocationStatus locationStatus() = 0;
    /// The last position, while the service runs.
    virtual std::optional<GeoPosition> lastLocation() = 0;

    /// Bytes free on the partition that holds the data folder.
    virtual std::uint64_t freeSpaceBytes() = 0;
    virtual SafeArea safeArea() = 0;
    /// Pixels of the system navigation bar at the screen's edge; 0 where there is none.
    virtual int navigationBarHeight() = 0;

    /// Starts reporting crashes of this process under `appId`; a second call does nothing.
    virtual void startCrashReports(std::string_view appId) = 0;
    /// Files one report now, as the crash reporter would; gives where it went.
    virtual std::filesystem::path writeCrashReport(std::string_view report) = 0;

    /// Where the program keeps what it writes.
    virtual const std::filesystem::path& dataFolder() const = 0;
};

/// The host of a Linux desktop: the channel it is given (the default one unless a store handed the build out), no
/// store app, no WeChat, no Apple sign-in, no location service, no insets, and crash reports as files under
/// "crashes/" in the data folder.
class DesktopHost : public Host {
public:
    explicit DesktopHost(std::filesystem::path dataFolder, int channel = kDefaultChannel);

    int channel() override { return channel_; }
    void openStorePage(std::string_view appPackage, int channel, std::string_view marketPackage) override;
    bool weChatInstalled() override { return false; }
    void requestWeChatLogin(std::function<void(const std::string& code)> done) override;
    bool appleSignInAvailable() override { return false; }
    void startLocation(float desiredAccuracy) override;
    void stopLocation() override { locationStatus_ = LocationStatus::Stopped; }
    LocationStatus locationStatus() override { return locationStatus_; }
    std::optional<GeoPosition> lastLocation() override { return std::nullopt; }
    std::uint64_t freeSpaceBytes() override;
    SafeArea safeArea() override { return {}; }
    int navigationBarHeight() override { return 0; }
    void startCrashReports(std::string_view appId) override;
    std::filesystem::path writeCrashReport(std::string_view report) override;
    const std::filesystem::path& dataFolder() const override { return dataFolder_; }

    /// Where reports go.
    std::filesystem::path crashFolder() const { return dataFolder_ / "crashes"; }

private:
    std::filesystem::path dataFolder_;
    int channel_;
    LocationStatus locationStatus_ = LocationStatus::Stopped;
    std::string appId_;
    int reportsWritten_ = 0;
};

}  // namespace vesk::host
