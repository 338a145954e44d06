#pragma once
/// The signed-in learner's records in the user table: loads or creates them at start, reloads them after a sign-in
/// switches the user id, keeps proficiency per lesson and licence group, links an Apple account, closes accounts and
/// reads an agent's income.
///
/// It caches the current user's information ("ui") and progress ("trea"). Proficiency changes go into the cache at
/// once and out to the table with a blocking save, which the table bounds to a short time; a save that fails is
/// logged and the change goes out with the next one. An empty user id (after a failed id request) makes no call to
/// the table: it would put every such device under one key.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/task.h"
#include "foundation/data/vehicle_enums.h"
#include "services/user_records.h"
#include "services/user_table.h"

namespace vesk::services {

class UserData {
public:
    static constexpr std::int32_t kMaxProficiency = 100;

    explicit UserData(UserTable& table) : table_(table) {}
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    /// Loads both records of `uid`, creating each that is missing; records already cached stay. A load that ends
    /// after the user id has changed is dropped. Fails with the table's error.
    Task<> InitAsync(std::string uid);
    /// Blocking: loads both records of `uid`, creating nothing. Throws the table's error.
    void Reload(const std::string& uid);
    /// Forgets both cached records.
    void Reset();
    /// Blocking: loads the cached progress record again. Throws the table's error.
    void RefreshTreasure();
    /// Blocking: saves the cached progress record. Throws the table's error.
    void SaveTreasure();

    /// 0 to 100; 0 with no record or no entry. C1 and C2 share one map, B2 has its own.
    std::int32_t GetProficiency(LicenseType licenseType, std::uint16_t lesson) const;
    /// Adds `point` (the result clamped to 0..100) unless the stored value has reached `maxPoint`, then saves.
    void AddProficiency(LicenseType licenseType, std::uint16_t lesson, std::int32_t point, std::int32_t maxPoint);
    /// Stores `point` clamped to 0..100, then saves.
    void SetProficiency(LicenseType licenseType, std::uint16_t lesson, std::int32_t point);

    /// Blocking: the user id to use after an Apple sign-in: the one the Apple account is linked to, else `userId`
    /// once the link is saved; "" when the link could not be looked up or saved.
    std::string AddAppleLoginEntry(const std::string& userId, const std::string& appleId);
    /// Deletes the items of a closed account: its look-up entries, information and progress. Errors are logged;
    /// gives whether every step went through.
    Task<bool> DeleteUserData(std::string userId);

    /// The agent id of the cached information; "" without one.
    std::string GetGroundPromotionId() const;
    /// The income record of the cached user; none without one. Fails with the table's error.
    Task<std::optional<InCome>> GetIncome();

    /// Reserved for the theory subjects: loads the subject 1 record into `ck1Data`; the others do nothing yet.
    Task<> LoadCK1Async();
    void SaveCK1() {}
    void LoadCK2(const std::function<void()>& loadFinishCallback) { (void)loadFinishCallback; }

    /// Caches a progress record brought from elsewhere and saves it; nothing for none.
    Task<> AddMigrateData(std::optional<Treasure> treasure);
    /// Marks another user as an agent; errors are logged.
    Task<> SetGroundPromotionId(std::string promotionUId, std::string promotionId);

    const std::string& uid() const { return uid_; }
    const std::optional<Treasure>& treasure() const { return treasure_; }
    const std::optional<UserInfo>& userInfo() const { return userInfo_; }

    CK1ServerData ck1Data;
    CK4ServerData ck4Data;

private:
    XPMap* mapFor(LicenseType licenseType);
    const XPMap* mapFor(LicenseType licenseType) const;
    /// Saves after a proficiency change; a failure is logged.
    void saveChangedProficiency();

    UserTable& table_;
    std::string uid_;
    std::optional<Treasure> treasure_;
    std::optional<UserInfo> userInfo_;
};

/// The table key of a record.
template <class Record>
ItemKey keyOf(const Record& record) {
    return {record.ID.value_or(""), record.SK.value_or(Record::SKStr)};
}

}  // namespace vesk::services
