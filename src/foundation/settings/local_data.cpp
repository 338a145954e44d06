/*
 * Puts typed settings on top of a key-value preference store, which this object either owns or
 * borrows. Small private helpers do the reading and writing; without a store, reads give defaults
 * and writes are dropped with a single warning. Some values are also cached on first read, and
 * that cache must be dropped whenever the store changes. Maps and lists travel as JSON text.
 * Records handed out as shared pointers are the cached objects themselves, so a change in place
 * shows in later getters but reaches the store only through the setter.
 */
#include "foundation/settings/local_data.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/host/preferences.h"
#include "foundation/data/serialization.h"
#include "foundation/settings/date_text.h"
#include "foundation/settings/screen_utils.h"

namespace vesk {

namespace {

constexpr std::int64_t kLowByte = 0xFF;
constexpr std::int64_t kLowWord = 0xFFFF;
// This shift and the next fix the layout of route keys already saved in the store; changing one
// would make the saved routes unfindable.
constexpr int kEnvIdShift = 32;
constexpr int kLessonShift = 16;
constexpr int kRoundAboutItems = 4;
constexpr int kRoundAboutBits = 4;  // bits a flag in the stored number
constexpr std::int32_t kMaxProficiency = 100;

/// Reads a stored collection; an empty text is none, and text that does not read is logged and is none.
template <class Wrapper>
std::optional<Wrapper> readCollection(std::string_view key, const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        return Wrapper::fromJson(text);
    } catch (const std::exception& e) {
        log::error("{}: {}", key, e.what());
        return std::nullopt;
    }
}

// Missing and unreadable text both end as an empty map, so callers cannot tell them from a saved
// empty one.
template <class K, class V>
std::map<K, V> readMap(std::string_view key, const std::string& text) {
    auto read = readCollection<Serialization<K, V>>(key, text);
    return read ? read->target : std::map<K, V>{};
}

template <class K, class V>
std::string writeMap(const std::map<K, V>& map) {
    return Serialization<K, V>(map).toJson();
}

}  // namespace

// --- The store ---

LocalData::LocalData() = default;
// Defaulted here and not in the header, where host::Preferences is only declared: the unique_ptr
// needs the full type to delete it.
LocalData::~LocalData() = default;

void LocalData::Open(const std::filesystem::path& file) {
    // Closing first flushes the old store before a file, perhaps the same one, is opened.
    Close();
    owned_ = std::make_unique<host::Preferences>(file);
    store_ = owned_.get();
}

// owned_ stays empty here, so Close flushes a borrowed store but does not delete it.
void LocalData::Attach(host::Preferences* store) {
    Close();
    store_ = store;
}

void LocalData::Tick(double now) {
    if (store_) store_->tick(now);
}

// With no store attached this only clears the cache, so Open and Attach can call it first in every
// case.
void LocalData::Close() {
    if (store_) {
        // A failed flush is logged and not passed on, so that the store is still let go and the
        // cache still cleared.
        try {
            store_->flush();
        } catch (const std::exception& e) {
            log::error("{}", e.what());
        }
    }
    store_ = nullptr;
    owned_.reset();
    // What was read from the store goes with it: the next store, or none, starts from its own values.
    forgetCache();
}

// Puts each cached field back to its unread state: -1, an empty optional, a null pointer, kMinDate
// or the default vehicle. A new cached setting needs a line here, or a value from the old store
// would show through the next one. Shared records already handed out live on with their holders,
// but the getters no longer return them.
void LocalData::forgetCache() {
    steeringWheelAutoReturn_ = -1;
    yinxiaoOpened_ = -1;
    selectedCity_.reset();
    dateTime_ = kMinDate;
    dateTimeComplained_ = false;
    licenseSelectedVehicleCache_ = SelectedVehicle::Default();
    advancedSelectedVehicleCache_ = SelectedVehicle::Default();
    k2SelectedRealEnvCache_.reset();
    k3SelectedRealEnvCache_.reset();
    ratingRecord_.reset();
    k2SelectedRoute_.reset();
    tipStatusData_.reset();
    roundAboutFinishStatus_.reset();
    downloadStatus_.reset();
    warnedDetached_ = false;
}

// Warns on the first dropped write only; forgetCache arms the warning again at each change of
// store. Reads without a store stay silent.
void LocalData::warnDetached() const {
    if (!std::exchange(warnedDetached_, true)) log::warn("settings are not kept: no preference store is open");
}

std::int64_t LocalData::getInt(std::string_view key, std::int64_t fallback) const {
    return store_ ? store_->getInt(key, fallback) : fallback;
}
void LocalData::setInt(std::string_view key, std::int64_t value) {
    if (store_)
        store_->setInt(key, value);
    else
        warnDetached();
}
std::int32_t LocalData::integer(std::string_view key, std::int32_t fallback) const {
    // Every such value is written as a 32-bit one; a stored number beyond that range is not one of them.
    const std::int64_t stored = getInt(key, fallback);
    // Without this check the cast would wrap: a stored 4294967297 would read as 1.
    if (stored < std::numeric_limits<std::int32_t>::min() || stored > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(stored);
}
float LocalData::real(std::string_view key, float fallback) const {
    return store_ ? store_->getFloat(key, fallback) : fallback;
}
void LocalData::setReal(std::string_view key, float value) {
    if (store_)
        store_->setFloat(key, value);
    else
        warnDetached();
}
std::string LocalData::text(std::string_view key) const {
    return store_ ? store_->getString(key) : std::string();
}
void LocalData::setText(std::string_view key, std::string value) {
    if (store_)
        store_->setString(key, std::move(value));
    else
        warnDetached();
}
// Each half has its own key and its own fallback, so a pair with only one half stored mixes the
// stored number with the default.
Vec2 LocalData::pair(std::string_view name, Vec2 fallback) const {
    std::string key(name);
    return {real(key + "_X", fallback.x), real(key + "_Y", fallback.y)};
}
void LocalData::setPair(std::string_view name, Vec2 value) {
    std::string key(name);
    setReal(key + "_X", value.x);
    setReal(key + "_Y", value.y);
}

// --- Placement and aids ---

Vec2 LocalData::SteeringWheelPos() const {
    return pair("SteeringWheelPos", {ScreenUtils::LeftCutoff(), 0});
}

bool LocalData::SteeringWheelAutoReturn() {
    // -1 means not read yet. The raw number is cached and only 1 counts as on, so a stored 2 reads
    // as off; a negative stored number looks unread and is fetched again on each call.
    if (steeringWheelAutoReturn_ < 0) steeringWheelAutoReturn_ = integer("SteeringWheelAutoReturn", 1);
    return steeringWheelAutoReturn_ == 1;
}
void LocalData::SetSteeringWheelAutoReturn(bool v) {
    steeringWheelAutoReturn_ = v ? 1 : 0;
    setFlag("SteeringWheelAutoReturn", v);
}

bool LocalData::YinxiaoOpened() {
    // Cached in the same way as SteeringWheelAutoReturn, with -1 for not read yet.
    if (yinxiaoOpened_ < 0) yinxiaoOpened_ = integer("Yinxiao", 1);
    return yinxiaoOpened_ == 1;
}
void LocalData::SetYinxiaoOpened(bool v) {
    yinxiaoOpened_ = v ? 1 : 0;
    setFlag("Yinxiao", v);
}

// --- Navigation memory ---

SettingUITab LocalData::SettingTab() const {
    auto v = getInt("SettingTab", static_cast<std::int64_t>(SettingUITab::SoundSetting));
    // The range is tested on the 64-bit number, before the cast, so that a huge stored value
    // cannot wrap into it.
    if (v < static_cast<std::int64_t>(SettingUITab::OperationSetting) ||
        v > static_cast<std::int64_t>(SettingUITab::Invalid))
        return SettingUITab::SoundSetting;
    return static_cast<SettingUITab>(v);
}

vesk::SceneViewMode LocalData::SceneViewMode() const {
    return static_cast<vesk::SceneViewMode>(integer("SceneViewMode", 0));
}

LessonType LocalData::lesson(std::string_view key, LessonType fallback) const {
    // Only the low 16 bits count, matching the 16-bit number the setters write: 65537 is tested as
    // 1. A number that isLessonType rejects gives the fallback.
    auto low = static_cast<int>(getInt(key, static_cast<std::int64_t>(fallback)) & kLowWord);
    return isLessonType(low) ? static_cast<LessonType>(low) : fallback;
}

// --- Selections ---

SelectedVehicle LocalData::LicenseSelectedVehicle() {
    // The cache counts as filled only while IsValid accepts it; otherwise the store is read again.
    if (licenseSelectedVehicleCache_.IsValid()) return licenseSelectedVehicleCache_;
    SelectedVehicle v;
    v.id = integer("C1C2SelectedVehicle", 0);
    v.licenseType = static_cast<LicenseType>(getInt("C1C2SelectedExam", 0) & kLowByte);
    v.gear = v.licenseType == LicenseType::C2 ? GearType::Auto : GearType::Manual;
    licenseSelectedVehicleCache_ = v;
    return v;
}
void LocalData::SetLicenseSelectedVehicle(const SelectedVehicle& v) {
    licenseSelectedVehicleCache_ = v;
    // The gear is not written, because the getter derives it from the licence.
    setInt("C1C2SelectedVehicle", v.id);
    setInt("C1C2SelectedExam", static_cast<std::int64_t>(v.licenseType));
}

SelectedVehicle LocalData::AdvancedSelectedVehicle() {
    if (advancedSelectedVehicleCache_.IsValid()) return advancedSelectedVehicleCache_;
    SelectedVehicle v;
    v.id = integer("AdvancedSelectedVehicle", 0);
    v.gear = static_cast<GearType>(getInt("AdvancedSelectedVehicleGear", static_cast<std::int64_t>(GearType::Auto)) &
                                   kLowByte);
    v.licenseType = LicenseType::C2;
    advancedSelectedVehicleCache_ = v;
    return v;
}
void LocalData::SetAdvancedSelectedVehicle(const SelectedVehicle& v) {
    advancedSelectedVehicleCache_ = v;
    setInt("AdvancedSelectedVehicle", v.id);
    setInt("AdvancedSelectedVehicleGear", static_cast<std::int64_t>(v.gear));
}

// Each of the four entries falls back on its own to the matching field of
// SelectedRealEnv::Default(). The names ask the store directly because text() takes no fallback.
SelectedRealEnv LocalData::readRealEnv(std::string_view prefix) const {
    std::string p(prefix);
    auto fallback = SelectedRealEnv::Default();
    SelectedRealEnv v;
    v.cityCode = integer(p + "CityCode", fallback.cityCode);
    v.cityName = store_ ? store_->getString(p + "CityName", fallback.cityName) : fallback.cityName;
    v.envId = static_cast<std::uint32_t>(integer(p + "EnvId", static_cast<std::int32_t>(fallback.envId)));
    v.envName = store_ ? store_->getString(p + "EnvName", fallback.envName) : fallback.envName;
    return v;
}
void LocalData::writeRealEnv(std::string_view prefix, const SelectedRealEnv& v) {
    std::string p(prefix);
    setInt(p + "CityCode", v.cityCode);
    setText(p + "CityName", v.cityName);
    // Stored as a signed number: id 3000000000 is written as -1294967296, and the cast in
    // readRealEnv restores it. Written unsigned, it would fail the range check in integer() and
    // read as the default.
    setInt(p + "EnvId", static_cast<std::int32_t>(v.envId));
    setText(p + "EnvName", v.envName);
}

SelectedRealEnv LocalData::K2SelectedRealEnv() {
    // The prefix has to match the one in the setter, and differs from the K3 one so that the two
    // selections keep separate entries.
    if (!k2SelectedRealEnvCache_) k2SelectedRealEnvCache_ = readRealEnv("K2_SelectedRealEnv_");
    return *k2SelectedRealEnvCache_;
}
void LocalData::SetK2SelectedRealEnv(const SelectedRealEnv& v) {
    k2SelectedRealEnvCache_ = v;
    writeRealEnv("K2_SelectedRealEnv_", v);
}
SelectedRealEnv LocalData::K3SelectedRealEnv() {
    if (!k3SelectedRealEnvCache_) k3SelectedRealEnvCache_ = readRealEnv("K3_SelectedRealEnv_");
    return *k3SelectedRealEnvCache_;
}
void LocalData::SetK3SelectedRealEnv(const SelectedRealEnv& v) {
    k3SelectedRealEnvCache_ = v;
    writeRealEnv("K3_SelectedRealEnv_", v);
}

vesk::SelectedCity LocalData::GetSelectedCity() {
    if (!selectedCity_) selectedCity_ = vesk::SelectedCity{text("SelectedCityName"), integer("SelectedCityCode", 0)};
    return *selectedCity_;
}
void LocalData::SetSelectedCity(const vesk::SelectedCity& v) {
    selectedCity_ = v;
    setText("SelectedCityName", v.name);
    setInt("SelectedCityCode", v.id);
}

LocalData::Time LocalData::LastLocationRequestTime() {
    // kMinDate also means not read yet, so while no valid date is stored the text is read again on
    // each call. dateTimeComplained_ keeps a bad text from being logged every time.
    if (dateTime_ == kMinDate) {
        auto stored = text(PreLocationRequestTimeKey);
        if (!stored.empty()) {
            if (auto when = settings::parseDateText(stored))
                dateTime_ = *when;
            else if (!std::exchange(dateTimeComplained_, true))
                log::error("{}: \"{}\" is not a date of the form {}", PreLocationRequestTimeKey, stored,
                           PreLocationRequestTimeFormat);
        }
    }
    return dateTime_;
}
void LocalData::SetLastLocationRequestTime(Time v) {
    dateTime_ = v;
    setText(PreLocationRequestTimeKey, settings::formatDateText(v));
}

std::shared_ptr<vesk::RatingRecord> LocalData::GetRatingRecord() {
    if (!ratingRecord_) {
        auto record = std::make_shared<vesk::RatingRecord>();
        // The key's spelling is part of the saved data and must stay the same as in
        // SetRatingRecord.
        record->rated = getInt("RatingRcordRated", 0) == 1;
        record->times = integer("RatingRecordTimes", 0);
        // A missing or unreadable date becomes the moment of this first call. It stays in the
        // cached record and is not stored until SetRatingRecord.
        record->lastTime = Clock::main().wallNow();
        auto stored = text("RatingRecordLastTime");
        if (auto when = settings::parseDateText(stored); !stored.empty() && when) record->lastTime = *when;
        ratingRecord_ = std::move(record);
    }
    return ratingRecord_;
}
void LocalData::SetRatingRecord(std::shared_ptr<vesk::RatingRecord> v) {
    // A null record is ignored: cache and store keep what they had.
    if (!v) return;
    ratingRecord_ = std::move(v);
    setFlag("RatingRcordRated", ratingRecord_->rated);
    setInt("RatingRecordTimes", ratingRecord_->times);
    setText("RatingRecordLastTime", settings::formatDateText(ratingRecord_->lastTime));
}

// --- Routes ---

std::int64_t LocalData::RouteKey(std::uint32_t envId, LessonType lesson, GearType gear) {
    // Narrowing lesson and gear to their own unsigned widths before widening keeps a negative
    // number from filling the bits above. Site 1, lesson 2 and gear 1 give 4294967296 + 131072 + 1
    // = 4295098369. Sites from 2147483648 up give negative keys, which are still distinct.
    auto key = (static_cast<std::uint64_t>(envId) << kEnvIdShift) |
               (static_cast<std::uint64_t>(static_cast<std::uint16_t>(lesson)) << kLessonShift) |
               static_cast<std::uint64_t>(static_cast<std::uint8_t>(gear));
    return static_cast<std::int64_t>(key);
}

void LocalData::loadRoutes() {
    if (k2SelectedRoute_) return;
    k2SelectedRoute_ = std::make_shared<std::map<std::int64_t, std::int32_t>>(
        readMap<std::int64_t, std::int32_t>(SelectedRouteKey, text(SelectedRouteKey)));
}

std::int32_t LocalData::GetSelectedRoute(std::uint32_t envId, LessonType lesson, GearType gear) {
    loadRoutes();
    auto it = k2SelectedRoute_->find(RouteKey(envId, lesson, gear));
    return it == k2SelectedRoute_->end() ? 0 : it->second;
}

void LocalData::SetSelectedRoute(std::uint32_t envId, LessonType lesson, GearType gear, std::int32_t route) {
    // Loading comes first because the whole map is written back below; otherwise the routes saved
    // earlier would be lost.
    loadRoutes();
    (*k2SelectedRoute_)[RouteKey(envId, lesson, gear)] = route;
    setText(SelectedRouteKey, writeMap(*k2SelectedRoute_));
}

// --- Collections ---

std::shared_ptr<vesk::TipStatusData> LocalData::GetTipStatusData() {
    if (!tipStatusData_) {
        auto list = readCollection<Serialization<TipType>>(TipStatusDataKey, text(TipStatusDataKey));
        // Passes nullopt and not an empty list when nothing could be read, so the constructor can
        // tell the two apart.
        tipStatusData_ = std::make_shared<vesk::TipStatusData>(list ? std::optional<std::vector<TipType>>(list->target)
                                                                    : std::nullopt);
    }
    return tipStatusData_;
}
void LocalData::SetTipStatusData(std::shared_ptr<vesk::TipStatusData> v) {
    // Null acts as a reset: a fresh record is cached and stored, unlike in SetRatingRecord, where
    // null changes nothing.
    if (!v) v = std::make_shared<vesk::TipStatusData>();
    tipStatusData_ = std::move(v);
    setText(TipStatusDataKey, Serialization<TipType>(tipStatusData_->displayedTips).toJson());
}

std::shared_ptr<LocalData::DownloadStatusMap> LocalData::GetDownloadStatus() {
    if (!downloadStatus_)
        downloadStatus_ = std::make_shared<DownloadStatusMap>(
            readMap<std::uint32_t, DownloadStatus>(DownloadStatusKey, text(DownloadStatusKey)));
    return downloadStatus_;
}
void LocalData::SetDownloadStatus(std::shared_ptr<DownloadStatusMap> v) {
    // Null likewise replaces the saved map with an empty one.
    if (!v) v = std::make_shared<DownloadStatusMap>();
    downloadStatus_ = std::move(v);
    setText(DownloadStatusKey, writeMap(*downloadStatus_));
}

std::map<std::int32_t, std::string> LocalData::K2RealEnvPreSelected() const {
    return readMap<std::int32_t, std::string>("K2RealEnvPreSelected", text("K2RealEnvPreSelected"));
}
void LocalData::SetK2RealEnvPreSelected(const std::map<std::int32_t, std::string>& v) {
    setText("K2RealEnvPreSelected", writeMap(v));
}
std::map<std::uint32_t, std::int64_t> LocalData::K2RealEnvTimeStamps() const {
    return readMap<std::uint32_t, std::int64_t>("K2RealEnvTimeStamps", text("K2RealEnvTimeStamps"));
}
void LocalData::SetK2RealEnvTimeStamps(const std::map<std::uint32_t, std::int64_t>& v) {
    setText("K2RealEnvTimeStamps", writeMap(v));
}

// --- Per lesson ---

namespace {
// The lesson's number is part of the key, so renumbering LessonType would tie saved entries to
// other lessons.
std::string lessonModeKey(LessonType lesson) {
    return fmt::format("LessonMode_{}", static_cast<int>(lesson));
}
}  // namespace

LessonMode LocalData::GetLastMode(LessonType lesson) const {
    auto v = getInt(lessonModeKey(lesson), 0);
    if (v < static_cast<std::int64_t>(LessonMode::Education) || v > static_cast<std::int64_t>(LessonMode::Invalid))
        return LessonMode::Education;
    return static_cast<LessonMode>(v);
}
void LocalData::SetLastMode(LessonType lesson, LessonMode mode) {
    setInt(lessonModeKey(lesson), static_cast<std::int64_t>(mode));
}
std::int32_t LocalData::GetProficiency(LessonType lesson) const {
    // Reads the same entry that SetLastMode writes, so a saved mode comes back here as its number.
    // Only the upper end is limited.
    return std::min(integer(lessonModeKey(lesson), 0), kMaxProficiency);
}

// --- Roundabout ---

std::vector<bool> LocalData::RoundAboutFinishStatus() {
    if (!roundAboutFinishStatus_) {
        // Flag 0 sits in the lowest four bits, and only the value 1 in a group reads as true: 257,
        // which is 1 + 256, gives true, false, true, false.
        auto packed = getInt(RoundAboutFinishStatusKey, 0);
        std::vector<bool> flags;
        for (int i = 0; i < kRoundAboutItems; ++i)
            flags.push_back(((packed >> (kRoundAboutBits * i)) & ((1 << kRoundAboutBits) - 1)) == 1);
        roundAboutFinishStatus_ = std::move(flags);
    }
    return *roundAboutFinishStatus_;
}
void LocalData::SetRoundAboutFinishStatus(const std::vector<bool>& v) {
    // Checked before anything changes, so a refused array leaves both cache and store as they
    // were.
    if (v.size() != kRoundAboutItems) {
        log::error("RoundAbout status data length is not 4.");
        return;
    }
    std::int64_t packed = 0;
    // A true flag i sets bit 4 * i, the lowest of its group; false flags leave their group at 0.
    for (int i = 0; i < kRoundAboutItems; ++i)
        if (v[static_cast<std::size_t>(i)]) packed |= std::int64_t{1} << (kRoundAboutBits * i);
    setInt(RoundAboutFinishStatusKey, packed);
    roundAboutFinishStatus_ = v;
}

}  // namespace vesk
