#pragma once
/// The exam-site screen: the built-in site and the city's real sites as tiles, three a row, the current choice
/// marked; and the device check and download popup over it for a Subject 3 site whose content is not yet verified.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "foundation/data/city_catalogue.h"
#include "foundation/ui/element_base.h"
#include "services/download/photo_env_device_checker.h"
#include "services/download/site_download.h"

namespace vesk::ui {

class DeviceCheckAndDownloadView;
class Label;
class LessonItemView;
class ScrollView;
class TopHeader;

/// The tiles, three a row; a tap reports the tile's index.
class RealEnvList : public Element {
public:
    static constexpr int ItemCountPerRow = 3;

    RealEnvList();
    void SetData(const std::vector<data::RealEnvItem>& sites, int selectedIndex);
    void SetSelectedIndex(int index);
    int selectedIndex() const { return curSelectedIndex_; }
    /// The tile at an index, or none.
    LessonItemView* tile(int index) const;

    std::function<void(int)> clickCallback;

private:
    ScrollView* scroll_;
    std::vector<LessonItemView*> tiles_;
    int curSelectedIndex_ = -1;
};

/// One exam site as a tile of its own, for a layout document that lists sites one by one: the site's picture behind
/// its name; pressed while a finger is down on it.
class RealEnvListItem : public ElementBase {
public:
    static constexpr const char* kRootUss = "RealEnvListItem";
    static constexpr const char* kPressedUss = "RealEnvListItem--pressed";
    static constexpr const char* kBackgroundUss = "RealEnvListItemBackground";
    static constexpr const char* kTextUss = "RealEnvListItemText";

    RealEnvListItem();
    /// Shows the site's name and picture.
    void SetData(const data::RealEnvItem& site);
    std::string_view text() const override;
    void setText(std::string text);
    std::int64_t realEnvId() const { return realEnvId_; }
    const data::RealEnvItem& envData() const { return envData_; }

    std::function<void()> clickCallback;

protected:
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerCancel(PointerEvent& e) override;
    void OnClicked(PointerEvent& e) override;

private:
    Element* background_;
    Label* label_;
    std::int64_t realEnvId_ = -1;
    data::RealEnvItem envData_;
};

class RealEnvSelectUI : public ElementBase {
public:
    static constexpr const char* kDefaultTitle = "科目二考场";

    RealEnvSelectUI();
    void SetTitle(std::string title);
    void SetData(const std::vector<data::RealEnvItem>& sites, int selectedIndex);
    void SetSelectedIndex(int index);
    /// Opens the popup for `site`; `callback` runs once its file is verified. The popup closes itself then, and
    /// on its own close element or "返回", choosing nothing.
    void ShowDeviceCheckAndDownloadView(services::PhotoEnvDeviceStatus deviceStatus, const data::RealEnvItem& site,
                                        std::int32_t cityCode, std::function<void()> callback);
    void OnApplicationFocus(bool focus);
    void Release() override;

    RealEnvList& list() const { return *envList_; }
    TopHeader& header() const { return *topHeader_; }
    DeviceCheckAndDownloadView* popup() const { return deviceCheckAndDownload_.get(); }

    std::function<void(int)> itemClickedCallback;
    std::function<void()> returnClickedCallback;

private:
    void hideDeviceCheckAndDownloadView();

    TopHeader* topHeader_;
    Element* background_;
    RealEnvList* envList_;
    Handle<DeviceCheckAndDownloadView> deviceCheckAndDownload_;
};

}  // namespace vesk::ui
