/*
 * Converts phone-number accounts to and from table items and registers a number in the table.
 * LoginOrRegist looks the number up and, when there is no record, builds a fresh one, keeps it in
 * userData_ and saves it through toItem.
 */
#include "services/phone_registration.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace vesk::services {

// A field without a value is left out of the item, and fromItem leaves a missing field unset, so
// absence survives the round trip.
TableItem PhoneUserData::toItem() const {
    TableItem item;
    if (ID) item["ID"] = AttributeValue::string(*ID);
    if (RT) item["RT"] = AttributeValue::string(formatTableTime(*RT));
    if (UT) item["UT"] = AttributeValue::number(*UT);
    if (XP) item["XP"] = AttributeValue::number(*XP);
    return item;
}

PhoneUserData PhoneUserData::fromItem(const TableItem& item) {
    PhoneUserData r;
    auto get = [&](const char* name) -> const AttributeValue* {
        auto it = item.find(name);
        return it == item.end() ? nullptr : &it->second;
    };
    if (auto* v = get("ID")) r.ID = v->text;
    if (auto* v = get("RT")) r.RT = parseTableTime(v->text);
    try {
        if (auto* v = get("UT")) r.UT = static_cast<std::uint32_t>(std::stoul(v->text));
        if (auto* v = get("XP")) r.XP = std::stoi(v->text);
    } catch (const std::logic_error&) {
        throw std::out_of_range("UT and XP must be numbers");
    }
    return r;
}

void ServerUserData::LoginOrRegist(const std::string& phoneNum) {
    std::optional<TableItem> found;
    try {
        found = table_.load({phoneNum, ""});
    } catch (const std::exception& e) {
        log::error("LoginOrRegist {}", e.what());
        // A failed load does not show that the number is free, so nothing is saved that could
        // replace an existing record.
        return;
    }
    if (found) {
        log::info("The phone number is already registered.");
        return;
    }
    log::info("The phone number is not registered yet.");
    PhoneUserData record;
    record.ID = phoneNum;
    record.RT = Clock::main().wallNow();
    record.UT = 0;
    record.XP = 0;
    userData_ = record;
    try {
        table_.save({phoneNum, ""}, record.toItem());
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }
}

}  // namespace vesk::services
