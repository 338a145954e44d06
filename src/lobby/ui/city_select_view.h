#pragma once
/// The city picker: provinces in a list, the highlighted province's cities in a grid; a tap on a city reports it
/// and closes the picker. It reads the catalogue afresh each time it opens and starts from the stored city.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/widgets/list_view.h"
#include "foundation/data/city_catalogue.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

class Label;

class ProvinceListItem : public ElementBase {
public:
    static constexpr const char* kRootUss = "ProvinceListItem";
    ProvinceListItem();
    void SetSelected(bool selected);
    void SetProvinceCode(std::int32_t code) { provinceCode_ = code; }
    std::int32_t provinceCode() const { return provinceCode_; }
    void setText(std::string text);
    std::string_view text() const override;
    std::int32_t index = -1;
    std::function<void(std::int32_t)> clickCallback;

private:
    Label* textLabel_;
    std::int32_t provinceCode_ = 0;
    Connection click_;
};

class ProvinceList : public ListView {
public:
    static constexpr float kRowHeight = 104;  ///< panel units

    ProvinceList();
    /// Highlights the province and scrolls it into view once laid out; none for no provinces, which is logged.
    void SetData(const std::vector<data::CityData::Province>* provinces, std::int32_t selectedProvinceCode);
    void RefreshData();
    void MoveToProvince(std::int32_t provinceCode);
    void Release();

    std::function<void(std::int32_t)> clickCallback;
    std::int32_t selectedProvinceCode() const { return selectedProvinceCode_; }

private:
    void bind(Element& row, std::size_t index);
    void onRowClicked(std::int32_t index);

    const std::vector<data::CityData::Province>* provinces_ = nullptr;
    std::int32_t selectedProvinceCode_ = 0;
    Handle<Element> selectedVE_;
    bool inited_ = false;
    Connection geometry_;
};

class CityItem : public ElementBase {
public:
    static constexpr const char* kRootUss = "CityItem";
    static constexpr const char* kSelectedUss = "CityItem_Selected";
    /// The marked tile's look: its bottom border in the colour of right, where an unmarked one has the line's.
    static constexpr const char* kMarkedUss = "CityItem_Marked";

    CityItem();
    void SetSelected(bool isSelected);
    bool isSelected() const { return isSelected_; }
    std::string_view cityName() const;
    void setCityName(std::string name);
    std::int32_t cityCode = 0;
    std::function<void(const std::string&, std::int32_t)> clickCallback;

private:
    Label* label_;
    Element* selectedIcon_ = nullptr;
    bool isSelected_ = false;
    Connection click_;
};

class CityGrid : public Element {
public:
    CityGrid();
    /// Replaces the tiles by one per city and marks `selectedCity`; none keeps the tiles there.
    void SetCities(const std::vector<data::CityData::City>* cities, std::int32_t selectedCity);
    void Release();
    std::function<void(const std::string&, std::int32_t)> cityClickCallback;

private:
    const std::vector<data::CityData::City>* cities_ = nullptr;
    std::int32_t selectedCity_ = 0;
};

class CitySelectView : public ElementBase {
public:
    static constexpr const char* kRootUss = "CitySelect";
    static constexpr const char* kContentUss = "WholeContent";

    /// Starts loading the catalogue at once.
    CitySelectView();
    ~CitySelectView() override;
    void Release() override;

    std::function<void(const std::string&, std::int32_t)> selectCallback;
    std::function<void()> closeCallback;

    ProvinceList* provinceList() const { return provinceList_; }
    CityGrid* cityGrid() const { return cityGrid_; }
    std::int32_t currentProvinceCode() const { return currentProvinceCode_; }
    bool loaded() const { return cityData_ != nullptr; }
    /// Closes without a choice, as the close button does; the Back key does the same.
    void close();

private:
    void loaded(std::shared_ptr<data::CityData> cities);
    void onProvinceClicked(std::int32_t index);
    void onCityClicked(const std::string& name, std::int32_t code);

    Element* container_;
    ProvinceList* provinceList_;
    CityGrid* cityGrid_;
    std::shared_ptr<data::CityData> cityData_;
    std::int32_t currentProvinceCode_ = 0;
    Connections connections_;
    RoutineId routine_{};
};

}  // namespace vesk::ui
