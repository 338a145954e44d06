#pragma once
/// The vehicle screen: the licence classes, the vehicles of the highlighted class, a large picture of the
/// highlighted vehicle and a confirm button. It keeps the choice in use apart from the highlight until confirmed.

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "foundation/data/vehicle_catalogue.h"
#include "foundation/ui/animated_row.h"

namespace vesk::ui {

class AttitudeButton2;
class CommonButton;
class Label;
class ListView;

class VehicleSelectUI : public GradientElement {
public:
    enum class Elements : std::int32_t { ReturnBtn = 0, ConfirmBtn = 1, ExamType = 2, VehicleItem = 3 };

    static constexpr float kRowHeight = 120;  ///< panel units
    static constexpr float kMinCutoff = 60, kMaxCutoff = 150;

    /// A licence class row.
    class ExamTypeItem : public Element {
    public:
        ExamTypeItem();
        void Set(std::string text, std::int32_t index);
        void SetSelected(bool selected, bool animated = false);
        void SetLast(bool isLast);
        std::int32_t index = -1;
        std::function<void(ExamTypeItem&, std::int32_t)> clickCallback;

    private:
        Label* label_;
        Element* background_;
        Element* bottomLine_ = nullptr;
        Connection click_;
    };

    /// A vehicle row.
    class VehicleItem : public Element {
    public:
        VehicleItem();
        void Set(const AssetRef& icon, std::string text, std::int32_t index);
        void SetSelected(bool selected);
        std::int32_t index = -1;
        std::function<void(VehicleItem&, std::int32_t)> clickCallback;

    private:
        Element* icon_;
        Element* background_;
        Label* label_;
        Connection click_;
    };

    VehicleSelectUI();

    /// Fills the view for the choice in use. Without a catalogue the lists stay empty and confirming does nothing.
    void SetData(const data::VehicleData* vehicleData, LicenseType curLicenseType, std::int32_t curVehicleId);

    std::function<void(Elements, LicenseType, std::int32_t)> clickCallback;

    LicenseType selectedLicenseType() const { return selectedLicenseType_; }
    std::int32_t selectedVehicleId() const { return selectedVehicleId_; }
    AttitudeButton2& confirmBtn() const { return *confirmBtn_; }
    ListView& licenseTypeListView() const { return *licenseTypeListView_; }
    ListView& vehicleListView() const { return *vehicleListView_; }
    Element& vehicleImage() const { return *vehicleImage_; }

private:
    const std::vector<std::int32_t>* getVehicleIdsByLicenseType(LicenseType type) const;
    const data::VehicleDataItem* entry(std::int32_t id) const;
    void updateImage();
    void updateConfirmBtnInfo();
    void licenseTypeBindItem(Element& row, std::size_t index);
    void vehicleBindItem(Element& row, std::size_t index);
    void onLicenseTypeSelected(ExamTypeItem& row, std::int32_t index);
    void onVehicleSelected(VehicleItem& row, std::int32_t index);
    void OnConfirmClicked();

    ListView* licenseTypeListView_;
    ListView* vehicleListView_;
    Element* vehicleImage_;
    CommonButton* returnBtn_;
    AttitudeButton2* confirmBtn_;
    LicenseType curLicenseType_ = LicenseType::C1;
    std::int32_t curVehicleId_ = -1;
    std::vector<LicenseType> licenseTypes_;
    const data::VehicleData* vehicleData_ = nullptr;
    LicenseType selectedLicenseType_ = LicenseType::C1;
    Handle<Element> selectedLicenseTypeItem_, selectedVehicleItem_;
    const std::vector<std::int32_t>* selectedLicenseVehicleIds_ = nullptr;
    std::int32_t selectedVehicleId_ = -1;
    AssetRef imageAsset_;
};

}  // namespace vesk::ui
