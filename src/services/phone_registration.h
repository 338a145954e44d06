#pragma once
/// The earlier registration by phone number, in a table of its own keyed by the number alone. Nothing in the
/// program registers this way any more; the records stay readable.

#include <cstdint>
#include <optional>
#include <string>

#include "services/record_converters.h"
#include "services/user_table.h"

namespace vesk::services {

/// One phone-number account.
struct PhoneUserData {
    std::optional<std::string> ID;  ///< the phone number
    std::optional<Time> RT;         ///< registered, by the device's clock
    std::optional<std::uint32_t> UT;
    std::optional<std::int32_t> XP;

    TableItem toItem() const;
    static PhoneUserData fromItem(const TableItem& item);
};

class ServerUserData {
public:
    explicit ServerUserData(UserTable& table) : table_(table) {}

    /// Blocking: registers the number unless it is known. Errors are logged.
    void LoginOrRegist(const std::string& phoneNum);

    /// The record this registered, if any.
    const std::optional<PhoneUserData>& userData() const { return userData_; }

private:
    UserTable& table_;
    std::optional<PhoneUserData> userData_;
};

}  // namespace vesk::services
