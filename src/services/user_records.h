#pragma once
/// The kinds of item in the user table, by range key: "ui" user information, "trea" progress, "wc" and "ap" the
/// look-ups from a WeChat or Apple account to a user, "inco" an agent's income. Every attribute is optional, as the
/// table may lack it; a default record has none.

#include <cstdint>
#include <optional>
#include <string>

#include "services/record_converters.h"
#include "services/user_table.h"

namespace vesk::services {

struct UserInfo {
    static constexpr const char* SKStr = "ui";

    std::optional<std::string> ID;
    std::optional<std::string> SK;
    std::optional<Time> Ti;           ///< created, by the device's clock
    std::optional<std::string> WcId;  ///< linked WeChat union id
    std::optional<std::string> ApId;  ///< linked Apple user id
    std::optional<std::string> Name;  ///< display name
    std::optional<std::int32_t> Sex;  ///< as the WeChat exchange delivers it
    std::optional<std::string> GpId;  ///< agent id; not empty for an agent

    /// With the id, now and an empty agent id.
    static UserInfo Create(const std::string& uid);
    TableItem toItem() const;
    /// Throws `std::out_of_range` for an attribute of the wrong kind.
    static UserInfo fromItem(const TableItem& item);
};

/// The learner's progress: proficiency per lesson for C1 and C2 (`XP`) and for B2 (`B2XP`).
struct Treasure {
    static constexpr const char* SKStr = "trea";

    std::optional<std::string> ID;
    std::optional<std::string> SK;
    std::optional<XPMap> XP;
    std::optional<XPMap> B2XP;

    /// With the id and both maps present and empty.
    static Treasure Create(const std::string& uid);
    TableItem toItem() const;
    static Treasure fromItem(const TableItem& item);
};

/// Which user a WeChat account belongs to; its hash key is "wc#" and the union id.
struct WeChatEntry {
    static constexpr const char* SKStr = "wc";

    std::optional<std::string> ID;
    std::optional<std::string> SK;
    std::optional<std::string> UID;

    static std::string Key(const std::string& unionId) { return "wc#" + unionId; }
    static WeChatEntry Create(const std::string& unionId, const std::string& uid);
    TableItem toItem() const;
    static WeChatEntry fromItem(const TableItem& item);
};

/// Which user an Apple account belongs to; its hash key is "ap#" and the Apple user id.
struct AppleEntry {
    static constexpr const char* SKStr = "ap";

    std::optional<std::string> ID;
    std::optional<std::string> SK;
    std::optional<std::string> UID;

    static std::string Key(const std::string& appleId) { return "ap#" + appleId; }
    static AppleEntry Create(const std::string& appleId, const std::string& uid);
    TableItem toItem() const;
    static AppleEntry fromItem(const TableItem& item);
};

/// An agent's income in fen (`Incom`) and new users (`STimes`) per month.
struct InCome {
    static constexpr const char* SKStr = "inco";

    std::optional<std::string> ID;
    std::optional<std::string> SK;
    std::optional<MonthCounts> Incom;
    std::optional<MonthCounts> STimes;

    static InCome Create(const std::string& uid);
    TableItem toItem() const;
    static InCome fromItem(const TableItem& item);
};

/// Reserved for the theory subjects 1 and 4: a version and the state of every question of the bank.
template <const char* RangeKey>
struct TheoryServerData {
    static constexpr const char* SKStr = RangeKey;

    std::optional<std::string> ID;
    std::optional<std::string> SK;
    std::optional<std::uint16_t> VE;
    std::optional<std::vector<data::QuestionStatus>> AS;

    static TheoryServerData Create(const std::string& uid) {
        TheoryServerData r;
        r.ID = uid;
        r.SK = SKStr;
        return r;
    }
    TableItem toItem() const;
    static TheoryServerData fromItem(const TableItem& item);
};

inline constexpr char kCK1RangeKey[] = "CK1";
inline constexpr char kCK4RangeKey[] = "CK4";
using CK1ServerData = TheoryServerData<kCK1RangeKey>;
using CK4ServerData = TheoryServerData<kCK4RangeKey>;

}  // namespace vesk::services
