/*
 * Fills an element factory with the lobby's types, so that a layout document can create them by
 * name. The strings are the link to the layouts: a class can be renamed freely while its string
 * stays, but a changed string must be changed in the layouts that use it too.
 */
#include "lobby/ui/lobby_elements.h"

#include "lobby/ui/change_env_view.h"
#include "lobby/ui/city_select_view.h"
#include "lobby/ui/first_time_aggrement.h"
#include "lobby/ui/gain_proficiency_view.h"
#include "lobby/ui/income_ui.h"
#include "lobby/ui/lesson_item_view.h"
#include "lobby/ui/lesson_list_view.h"
#include "lobby/ui/lesson_select_ui.h"
#include "lobby/ui/license_select_view.h"
#include "lobby/ui/lobby_top_icon.h"
#include "lobby/ui/lobby_ui.h"
#include "lobby/ui/location_request_view.h"
#include "lobby/ui/login_pages.h"
#include "lobby/ui/mode_select_ui.h"
#include "lobby/ui/rating_view.h"
#include "lobby/ui/real_env_select_ui.h"
#include "lobby/ui/setting_ui.h"
#include "lobby/ui/top_header.h"
#include "lobby/ui/user_info_ui.h"
#include "lobby/ui/vehicle_select_ui.h"

namespace vesk::ui {

void registerLobbyElements(ElementFactory& f) {
    f.add<LobbyUI>("LobbyUI");
    f.add<LobbyTopIcon>("LobbyTopIcon");
    f.add<LessonSelectUI>("LessonSelectUI");
    f.add<LessonListView>("LessonListView");
    f.add<LessonItemView>("LessonItemView");
    f.add<AddingView>("AddingView");
    f.add<DownloadProgressBar>("DownloadProgressBar");
    f.add<ChangeEnvView>("ChangeEnvView");
    f.add<GainProficiencyView>("GainProficiencyView");
    f.add<ModeSelectUI>("ModeSelectUI");
    f.add<VehicleSelectUI>("VehicleSelectUI");
    // Nested types go in under their bare names, without `VehicleSelectUI`, so these names must
    // not clash with another entry.
    f.add<VehicleSelectUI::ExamTypeItem>("ExamTypeItem");
    f.add<VehicleSelectUI::VehicleItem>("VehicleItem");
    // A name alone carries no constructor arguments, so a type added here needs a constructor that
    // works without them. Made this way, the chooser has (0, 0) as its flight target and a
    // `LicenseItem` is a C1 tile.
    f.add<LicenseSelectView>("LicenseSelectView");
    f.add<LicenseItem>("LicenseItem");
    f.add<CitySelectView>("CitySelectView");
    f.add<ProvinceList>("ProvinceList");
    f.add<ProvinceListItem>("ProvinceListItem");
    f.add<CityGrid>("CityGrid");
    f.add<CityItem>("CityItem");
    f.add<LocationRequestView>("LocationRequestView");
    f.add<RatingView>("RatingView");
    f.add<RoastView>("RoastView");
    f.add<VerificationCode>("VerificationCode");
    f.add<TopHeader>("TopHeader");
    // The spelling is part of the key: layouts have to write the name exactly as it stands here.
    f.add<FirstTimeAggrement>("FirstTimeAggrement");
    f.add<SettingUI>("SettingUI");
    f.add<UserInfoUI>("UserInfoUI");
    f.add<InComeUI>("InComeUI");
    f.add<RealEnvSelectUI>("RealEnvSelectUI");
    f.add<RealEnvListItem>("RealEnvListItem");
    f.add<LoginPage>("LoginPage");
    f.add<LogoutPage>("LogoutPage");
}

}  // namespace vesk::ui
