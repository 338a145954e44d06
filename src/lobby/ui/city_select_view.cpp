/*
 * Shows provinces in a recycled list and the chosen province's cities as a grid of tiles, and
 * reports the city picked to the owner. The picker builds its elements first and loads the city
 * data in a coroutine, so both parts stay empty until the data arrives. The list and the grid keep
 * plain pointers into that data, which the picker owns and lets go last. Clicks travel upwards by
 * callback: a row or tile tells its list or grid, that tells the picker, and the picker tells the
 * owner. The picker never removes itself; it only asks for that through its close callback.
 */
#include "lobby/ui/city_select_view.h"

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/ui/widgets/label.h"
#include "foundation/audio/click_audio.h"
#include "foundation/base/coroutine_agent.h"
#include "foundation/settings/local_data.h"
#include "foundation/windows/ui_utils.h"

namespace vesk::ui {

namespace {
constexpr Colour kOpaqueWhite{1, 1, 1, 1};
constexpr Colour kClear{0, 0, 0, 0};

void playClick(ClickAudio::Type type) {
    if (auto* audio = ClickAudio::Instance()) audio->Play(type);
}
}  // namespace

// --- Provinces ---

ProvinceListItem::ProvinceListItem() : ElementBase(true, false, "ProvinceListItem") {
    addClass(kRootUss);
    textLabel_ = &make<Label>();
    // The label takes no pointer events, so the row itself is hit wherever it is clicked.
    textLabel_->setPickingMode(PickingMode::Ignore);
    click_ = on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        invokeSlot(clickCallback, index);
    });
}

void ProvinceListItem::SetSelected(bool selected) {
    // The tint multiplies the row's image: white shows it unchanged, and zero alpha hides it.
    setStyle(StyleProperty::ImageTint, selected ? kOpaqueWhite : kClear);
    enableClass("ProvinceListItem_Selected", selected);
}

void ProvinceListItem::setText(std::string text) {
    textLabel_->setText(std::move(text));
}

std::string_view ProvinceListItem::text() const {
    return textLabel_->text();
}

ProvinceList::ProvinceList() : ListView("ProvinceList") {
    setRowHeight(kRowHeight);
    makeItem = [] { return std::make_unique<ProvinceListItem>(); };
    bindItem = [this](Element& row, std::size_t index) { bind(row, index); };
    // The list has no height before its first layout, so scrolling to the selected province waits
    // for this signal. It runs again on later size changes and brings the row back into view.
    geometry_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) {
        inited_ = true;
        if (selectedProvinceCode_ > 0) MoveToProvince(selectedProvinceCode_);
    });
}

// The vector is kept by pointer, not copied, and must outlive its use here, until Release or the
// next SetData. A null list is logged and leaves the earlier data in place.
void ProvinceList::SetData(const std::vector<data::CityData::Province>* provinces, std::int32_t selectedProvinceCode) {
    if (!provinces) {
        log::error("provinces is null.");
        return;
    }
    provinces_ = provinces;
    selectedProvinceCode_ = selectedProvinceCode;
    RefreshData();
    // Before the first layout this is left to the geometry handler, which uses the code stored
    // above.
    if (inited_) MoveToProvince(selectedProvinceCode);
}

void ProvinceList::RefreshData() {
    // Rows are about to be bound afresh, and bind finds the selected one again.
    selectedVE_.reset();
    setItemCount(provinces_ ? provinces_->size() : 0);
    refreshItems();
}

// Scrolls by the least amount that shows the whole row. With rows 100 high, a view of 300 and
// offset 0, row 4 spans 400 to 500, so the offset becomes 200. From there row 1, whose top is 100,
// moves it back to 100. A row already in view, or an unknown code, changes nothing.
void ProvinceList::MoveToProvince(std::int32_t provinceCode) {
    if (!provinces_) return;
    for (std::size_t i = 0; i < provinces_->size(); ++i)
        if ((*provinces_)[i].provinceCode == provinceCode) {
            float top = static_cast<float>(i) * rowHeight();
            float view = layout().height;
            // Only as far as brings the row into view.
            float offset = scrollView().scrollOffset();
            if (top < offset)
                scrollView().setScrollOffset(top);
            else if (top + rowHeight() > offset + view)
                scrollView().setScrollOffset(top + rowHeight() - view);
            return;
        }
}

// Rows are reused for other provinces, so each bind sets every property, including the unselected
// look; anything left out would show the previous province's state.
void ProvinceList::bind(Element& row, std::size_t index) {
    auto* item = dynamic_cast<ProvinceListItem*>(&row);
    if (!item) return;
    if (!provinces_ || index >= provinces_->size()) {
        log::error("CitySelection BindItem: index out of range.");
        return;
    }
    const auto& province = (*provinces_)[index];
    item->setText(province.provinceName);
    item->index = static_cast<std::int32_t>(index);
    item->SetProvinceCode(province.provinceCode);
    bool selected = province.provinceCode == selectedProvinceCode_;
    item->SetSelected(selected);
    if (selected) selectedVE_ = Handle<Element>(item);
    item->clickCallback = [this](std::int32_t i) { onRowClicked(i); };
}

void ProvinceList::onRowClicked(std::int32_t index) {
    if (!provinces_ || index < 0 || static_cast<std::size_t>(index) >= provinces_->size()) return;
    // Has to change before the refresh, because bind compares each province with this code to
    // decide which row is marked.
    selectedProvinceCode_ = (*provinces_)[static_cast<std::size_t>(index)].provinceCode;
    // The handle is empty if the old row is gone; the cast then gives null and there is nothing to
    // unmark.
    if (auto* old = dynamic_cast<ProvinceListItem*>(selectedVE_.get())) old->SetSelected(false);
    refreshItems();
    invokeSlot(clickCallback, index);
}

void ProvinceList::Release() {
    clickCallback = nullptr;
    provinces_ = nullptr;
    selectedVE_.reset();
    // Stops layout changes from scrolling a list that has been released.
    geometry_.disconnect();
    makeItem = nullptr;
    bindItem = nullptr;
}

// --- Cities ---

CityItem::CityItem() : ElementBase(true, false, "CityItem") {
    addClass(kRootUss);
    label_ = &make<Label>();
    label_->setName("label");
    label_->setPickingMode(PickingMode::Ignore);
    label_->setMaxLines(1);
    click_ = on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        // The picker closes inside the callback; this tile lives on until the end of the frame.
        auto callback = clickCallback;
        // The name is passed as a string of its own, not as a view into the label's text.
        if (callback) callback(std::string(label_->text()), cityCode);
        SetSelected(true);
    });
}

// The icon is made the first time a tile is marked and afterwards only shown or hidden, so tiles
// never chosen carry no extra element.
void CityItem::SetSelected(bool isSelected) {
    if (isSelected == isSelected_) return;
    isSelected_ = isSelected;
    if (isSelected && !selectedIcon_) {
        selectedIcon_ = &make<Element>();
        selectedIcon_->setName("SelectedIcon");
        selectedIcon_->addClass(kSelectedUss);
        selectedIcon_->setPickingMode(PickingMode::Ignore);
    }
    UIUtils::Show(selectedIcon_, isSelected);
    if (isSelected)
        addClass(kMarkedUss);
    else
        removeClass(kMarkedUss);
}

std::string_view CityItem::cityName() const {
    return label_->text();
}

void CityItem::setCityName(std::string name) {
    label_->setText(std::move(name));
}

CityGrid::CityGrid() : Element("CityGrid") {}

void CityGrid::SetCities(const std::vector<data::CityData::City>* cities, std::int32_t selectedCity) {
    cities_ = cities;
    selectedCity_ = selectedCity;
    // Null leaves the tiles already on screen as they are.
    if (!cities) return;
    clear();
    for (const auto& city : *cities) {
        auto& tile = make<CityItem>();
        tile.setCityName(city.cityName);
        tile.cityCode = city.cityCode;
        tile.clickCallback = [this](const std::string& name, std::int32_t code) {
            log::info("OnCityClicked {}, {}", name, code);
            // The call runs on a copy, because picking a city can release the grid, which empties
            // the member while it would still be running.
            auto callback = cityClickCallback;
            if (callback) callback(name, code);
        };
        // The stored city may belong to another province; then no tile is marked.
        if (city.cityCode == selectedCity) tile.SetSelected(true);
    }
}

void CityGrid::Release() {
    cityClickCallback = nullptr;
    cities_ = nullptr;
}

// --- The picker ---

CitySelectView::CitySelectView() : ElementBase(true, false, "CitySelectView") {
    addClass(kRootUss);
    container_ = &make<Element>();
    container_->setName("Content");
    container_->addClass(kContentUss);
    auto& header = container_->make<Element>();
    header.setName("Header");
    header.addClass("CitySelect_TopHeader");
    auto& title = header.make<Label>("请选择城市");
    title.setName("Title");
    title.addClass("CitySelect_TopHeader_Title");
    auto& closeBtn = header.make<Element>();
    closeBtn.setName("CloseBtn");
    closeBtn.addClass("CitySelect_TopHeader_Button");
    auto& body = container_->make<Element>();
    body.setName("ContentContainer");
    body.addClass("ContentContainer");
    provinceList_ = &body.make<ProvinceList>();
    provinceList_->setName("ProvinceList");
    provinceList_->addClass("ProvinceList");
    cityGrid_ = &body.make<CityGrid>();
    cityGrid_->setName("CityGrid");
    cityGrid_->addClass("CityGrid");

    provinceList_->clickCallback = [this](std::int32_t index) { onProvinceClicked(index); };
    cityGrid_->cityClickCallback = [this](const std::string& name, std::int32_t code) { onCityClicked(name, code); };
    // A click that reaches the picker itself fell outside the content box and closes it. The box's
    // own handler below stops clicks inside it from getting this far.
    connections_ += on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        close();
    });
    connections_ += container_->on(PointerEventType::Click, [](PointerEvent& e) { e.stopPropagation(); });
    connections_ += closeBtn.on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        close();
    });

    // The handle is passed as a parameter, not captured: parameters live in the coroutine's frame,
    // while the lambda object is a temporary that is gone when the routine resumes. Without an
    // agent nothing is loaded and the picker stays empty.
    if (auto* agent = base::CoroutineAgent::Instance())
        routine_ = agent->StartCoroutine([](Handle<Element> self) -> Task<> {
            std::shared_ptr<data::CityData> cities;
            try {
                cities = co_await assets::AssetStore::main().loadAsync<data::CityData>("citydata");
            } catch (const std::exception& e) {
                // The failure ends here; `cities` stays null and the check below skips the
                // filling.
                log::error("{}", e.what());
            }
            // A picker closed meanwhile is left alone.
            if (auto* view = static_cast<CitySelectView*>(self.get()); view && view->provinceList_ && cities)
                view->loaded(std::move(cities));
        }(Handle<Element>(this)));
}

CitySelectView::~CitySelectView() {
    if (auto* agent = base::CoroutineAgent::Instance()) agent->StopCoroutine(routine_);
}

void CitySelectView::loaded(std::shared_ptr<data::CityData> cities) {
    // Stored first, since the list and the grid are given pointers into this object.
    cityData_ = std::move(cities);
    std::int32_t code = LocalData::Instance().GetSelectedCity().id;
    // With no city stored there is nothing to look up (and nothing to report as missing).
    auto city = code > 0 ? cityData_->GetCityByCityCode(code) : data::CityData::City::Default();
    std::int32_t provinceCode = city.cityCode > 0 ? cityData_->GetProvinceByCityId(city.cityCode).provinceCode : 0;
    // The first province stands in when no province was found. With no stored city, code 0 gives
    // province 0, so the list opens on the first province and the grid on the one holding its
    // first city.
    if (provinceCode == 0 && !cityData_->provinces.empty()) provinceCode = cityData_->provinces.front().provinceCode;
    currentProvinceCode_ = provinceCode;
    provinceList_->SetData(&cityData_->provinces, provinceCode);
    std::int32_t shown = city.cityCode;
    if (shown == 0 && !cityData_->provinces.empty() && !cityData_->provinces.front().cityList.empty())
        shown = cityData_->provinces.front().cityList.front().cityCode;
    // The cities are looked up through a city code, not a province code. The mark uses the stored
    // code, so a city shown only as a fallback is not marked as chosen.
    cityGrid_->SetCities(cityData_->GetProvinceCities(shown), code);
}

void CitySelectView::onProvinceClicked(std::int32_t index) {
    playClick(ClickAudio::Type::Tab);
    if (cityData_ && index >= 0 && static_cast<std::size_t>(index) < cityData_->provinces.size()) {
        const auto& province = cityData_->provinces[static_cast<std::size_t>(index)];
        // A second click on the same province keeps the grid as it is instead of rebuilding its
        // tiles.
        if (province.provinceCode != currentProvinceCode_) {
            currentProvinceCode_ = province.provinceCode;
            cityGrid_->SetCities(&province.cityList, LocalData::Instance().GetSelectedCity().id);
        }
    }
    log::info("Selected province {}", index);
}

void CitySelectView::onCityClicked(const std::string& name, std::int32_t code) {
    playClick(ClickAudio::Type::Tab);
    // Both callbacks are copied before either runs: the first may release the picker, which
    // empties the members, and the close call still has to follow.
    auto select = selectCallback;
    auto closing = closeCallback;
    if (select) select(name, code);
    if (closing) closing();
}

void CitySelectView::close() {
    playClick(ClickAudio::Type::Main);
    auto closing = closeCallback;
    if (closing) closing();
}

// The list and the grid drop their pointers before the city data goes. Clearing `provinceList_`
// also tells a load still under way that there is nothing left to fill.
void CitySelectView::Release() {
    selectCallback = nullptr;
    closeCallback = nullptr;
    connections_.clear();
    if (provinceList_) provinceList_->Release();
    if (cityGrid_) cityGrid_->Release();
    provinceList_ = nullptr;
    cityGrid_ = nullptr;
    cityData_.reset();
}

}  // namespace vesk::ui
