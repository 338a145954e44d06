/*
 * Holds the current user's treasure and user information in memory and keeps them in step with the
 * user table. `uid_` names the user whose records are wanted, and every load that waits compares
 * it again before using the answer. InitAsync creates records the table lacks, while Reload only
 * reads them. Either record may be absent, in which case the getters return zero, an empty string
 * or nothing. Changes of proficiency are made in memory first and then saved with the whole
 * treasure.
 */
#include "services/user_data.h"

#include <algorithm>

#include "engine/core/log.h"

namespace vesk::services {

// Records already cached are kept, so a switch to another user needs Reset first. Errors of the
// table reach the caller.
Task<> UserData::InitAsync(std::string uid) {
    uid_ = uid;
    log::info("UserData init, uid {}", uid);
    if (uid.empty()) {
        Reset();
        co_return;
    }
    if (!treasure_) {
        auto item = co_await table_.loadAsync({uid, Treasure::SKStr});
        // Another sign-in can change `uid_` during the wait, and the answer would then put one
        // user's records under another's id.
        if (uid_ != uid) {
            log::warn("UserData: dropped the records of {}, the user is now {}", uid, uid_);
            co_return;
        }
        // Asked again after the wait, because another load may have filled the record meanwhile,
        // and replacing it would lose changes made since.
        if (!treasure_) {
            if (item) {
                treasure_ = Treasure::fromItem(*item);
            } else {
                treasure_ = Treasure::Create(uid);
                co_await table_.saveAsync(keyOf(*treasure_), treasure_->toItem());
            }
        }
    }
    if (!userInfo_) {
        auto item = co_await table_.loadAsync({uid, UserInfo::SKStr});
        if (uid_ != uid) {
            log::warn("UserData: dropped the records of {}, the user is now {}", uid, uid_);
            co_return;
        }
        if (!userInfo_) {
            if (item) {
                userInfo_ = UserInfo::fromItem(*item);
            } else {
                userInfo_ = UserInfo::Create(uid);
                co_await table_.saveAsync(keyOf(*userInfo_), userInfo_->toItem());
            }
        }
    }
}

// Blocks on the table and leaves a record it doesn't find absent, without creating it.
void UserData::Reload(const std::string& uid) {
    uid_ = uid;
    if (uid.empty()) {
        Reset();
        return;
    }
    if (!treasure_) {
        if (auto item = table_.load({uid, Treasure::SKStr})) treasure_ = Treasure::fromItem(*item);
    }
    if (!userInfo_) {
        if (auto item = table_.load({uid, UserInfo::SKStr})) userInfo_ = UserInfo::fromItem(*item);
    }
}

void UserData::Reset() {
    treasure_.reset();
    userInfo_.reset();
}

// Overwrites changes not yet saved. If the table no longer has the record, the cached one is
// dropped too.
void UserData::RefreshTreasure() {
    if (!treasure_) return;
    auto item = table_.load(keyOf(*treasure_));
    treasure_ = item ? std::optional(Treasure::fromItem(*item)) : std::nullopt;
}

void UserData::SaveTreasure() {
    if (treasure_) table_.save(keyOf(*treasure_), treasure_->toItem());
}

// Casting const away is valid here because this overload is called only on a non-const object.
XPMap* UserData::mapFor(LicenseType licenseType) {
    return const_cast<XPMap*>(std::as_const(*this).mapFor(licenseType));
}

// C1 and C2 share one map, so progress in either counts for both. Null means no treasure is loaded
// or that map has never been created.
const XPMap* UserData::mapFor(LicenseType licenseType) const {
    if (!treasure_) return nullptr;
    switch (licenseType) {
        case LicenseType::C1:
        case LicenseType::C2: return treasure_->XP ? &*treasure_->XP : nullptr;
        case LicenseType::B2: return treasure_->B2XP ? &*treasure_->B2XP : nullptr;
    }
    return nullptr;
}

std::int32_t UserData::GetProficiency(LicenseType licenseType, std::uint16_t lesson) const {
    const auto* map = mapFor(licenseType);
    if (!map) return 0;
    auto it = map->find(lesson);
    return it == map->end() ? 0 : it->second;
}

void UserData::AddProficiency(LicenseType licenseType, std::uint16_t lesson, std::int32_t point,
                              std::int32_t maxPoint) {
    auto* map = mapFor(licenseType);
    if (!map) return;
    auto it = map->find(lesson);
    std::int32_t old = it == map->end() ? 0 : it->second;
    // `maxPoint` decides whether points are still added, not where the sum ends: with 55 held, a
    // limit of 60 and 10 points, the sum is 65, bounded only by the clamp below.
    if (maxPoint < 1 || old >= maxPoint) return;
    (*map)[lesson] = static_cast<std::uint16_t>(std::clamp(old + point, 0, kMaxProficiency));
    saveChangedProficiency();
}

// Creates a missing map, whereas AddProficiency does nothing without one.
void UserData::SetProficiency(LicenseType licenseType, std::uint16_t lesson, std::int32_t point) {
    if (!treasure_) return;
    XPMap* map = nullptr;
    switch (licenseType) {
        case LicenseType::C1:
        case LicenseType::C2: map = &(treasure_->XP ? *treasure_->XP : treasure_->XP.emplace()); break;
        case LicenseType::B2: map = &(treasure_->B2XP ? *treasure_->B2XP : treasure_->B2XP.emplace()); break;
    }
    if (!map) return;
    (*map)[lesson] = static_cast<std::uint16_t>(std::clamp(point, 0, kMaxProficiency));
    saveChangedProficiency();
}

// A failed save doesn't undo the change in memory. Each save writes the whole treasure, so the
// next one that succeeds includes it.
void UserData::saveChangedProficiency() {
    try {
        SaveTreasure();
    } catch (const std::exception& e) {
        log::error("Proficiency not saved, it goes out with the next save: {}", e.what());
    }
}

// An existing link wins: if the Apple id already belongs to user A, a call for user B returns A
// and writes nothing. An empty result means failure.
std::string UserData::AddAppleLoginEntry(const std::string& userId, const std::string& appleId) {
    std::optional<TableItem> found;
    try {
        found = table_.load({AppleEntry::Key(appleId), AppleEntry::SKStr});
        if (found) return AppleEntry::fromItem(*found).UID.value_or("");
    } catch (const std::exception& e) {
        // A failed read must not be taken for a missing link, or the save below could replace an
        // existing one.
        log::error("AppleEntry exception {}", e.what());
        return "";
    }
    try {
        auto entry = AppleEntry::Create(appleId, userId);
        table_.save(keyOf(entry), entry.toItem());
    } catch (const std::exception& e) {
        log::error("AppleEntry exception {}", e.what());
        return "";
    }
    // The link is already stored by now, so a failure to note the Apple id in the user information
    // is only logged and the sign-in still succeeds.
    if (!userInfo_) return userId;
    try {
        userInfo_->ApId = appleId;
        table_.save(keyOf(*userInfo_), userInfo_->toItem());
    } catch (const std::exception& e) {
        log::error("AppleEntry exception {}", e.what());
    }
    return userId;
}

Task<bool> UserData::DeleteUserData(std::string userId) {
    try {
        auto item = co_await table_.loadAsync({userId, UserInfo::SKStr});
        if (!item) throw TableError("no user information for " + userId);
        auto info = UserInfo::fromItem(*item);
        // The sign-in links can be found only through the ids in the user information, so they are
        // removed before it. If one of these removals fails, that record remains for another
        // attempt.
        if (info.WcId) co_await table_.removeAsync({WeChatEntry::Key(*info.WcId), WeChatEntry::SKStr});
        if (info.ApId) co_await table_.removeAsync({AppleEntry::Key(*info.ApId), AppleEntry::SKStr});
        co_await table_.removeAsync({userId, UserInfo::SKStr});
        co_await table_.removeAsync({userId, Treasure::SKStr});
    } catch (const std::exception& e) {
        log::error("DeleteUserData {}: {}", userId, e.what());
        co_return false;
    }
    co_return true;
}

std::string UserData::GetGroundPromotionId() const {
    return userInfo_ ? userInfo_->GpId.value_or("") : "";
}

Task<std::optional<InCome>> UserData::GetIncome() {
    if (!userInfo_) co_return std::nullopt;
    auto item = co_await table_.loadAsync({userInfo_->ID.value_or(""), InCome::SKStr});
    if (!item) co_return std::nullopt;
    co_return InCome::fromItem(*item);
}

// Works on a copy of the id, so an answer that arrives after a change of user is ignored. When
// nothing is found, `ck1Data` stays as it was.
Task<> UserData::LoadCK1Async() {
    auto uid = uid_;
    if (uid.empty()) co_return;
    auto item = co_await table_.loadAsync({uid, CK1ServerData::SKStr});
    if (item && uid == uid_) ck1Data = CK1ServerData::fromItem(*item);
}

// The cached treasure is replaced before the save, so it stays in use even if the save throws.
Task<> UserData::AddMigrateData(std::optional<Treasure> treasure) {
    if (!treasure) co_return;
    treasure_ = std::move(treasure);
    co_await table_.saveAsync(keyOf(*treasure_), treasure_->toItem());
}

// Edits a fresh copy of the record stored under `promotionUId` and leaves the cached `userInfo_`
// alone. Errors are only logged, so the caller can't tell whether the id was stored.
Task<> UserData::SetGroundPromotionId(std::string promotionUId, std::string promotionId) {
    try {
        auto item = co_await table_.loadAsync({promotionUId, UserInfo::SKStr});
        if (!item) co_return;
        auto info = UserInfo::fromItem(*item);
        info.GpId = promotionId;
        co_await table_.saveAsync(keyOf(info), info.toItem());
    } catch (const std::exception& e) {
        log::error("SetGroundPromotionId {}: {}", promotionUId, e.what());
    }
}

}  // namespace vesk::services
