/*
 * Translates each kind of user-table record between its struct and the map of named attributes
 * that the table stores. A `Create` fills in the keys and first values, `toItem` writes the keys
 * and just the optionals that hold something, and `fromItem` reads them back, leaving an optional
 * empty where the attribute is missing. Because a save leaves unnamed attributes alone, an empty
 * optional means "leave as stored", not "erase". Nothing is shared between calls; the small
 * helpers below carry the rules for presence and kind.
 */
#include "services/user_records.h"

#include <charconv>

#include "engine/core/clock.h"

namespace vesk::services {

namespace {

// Tests presence, not content: an optional holding "" is written as an empty string, while an
// empty optional adds no attribute.
void put(TableItem& item, const char* name, const std::optional<std::string>& value) {
    if (value) item[name] = AttributeValue::string(*value);
}

// The pointer leads into `item`, so it must not outlive it; null means the attribute is missing.
const AttributeValue* find(const TableItem& item, const char* name) {
    auto it = item.find(name);
    return it == item.end() ? nullptr : &it->second;
}

// A missing attribute gives none, but one of another kind throws, so a malformed record is not
// mistaken for an incomplete one.
std::optional<std::string> text(const TableItem& item, const char* name) {
    auto* v = find(item, name);
    if (!v) return std::nullopt;
    if (v->kind != AttributeValue::Kind::String) throw std::out_of_range(std::string(name) + " must be a string");
    return v->text;
}

std::optional<std::int32_t> int32(const TableItem& item, const char* name) {
    auto* v = find(item, name);
    if (!v) return std::nullopt;
    std::int32_t n = 0;
    auto [end, error] = std::from_chars(v->text.data(), v->text.data() + v->text.size(), n);
    // The number has to fill the whole text: "12" passes, while "12a", "1.5", "" and "3000000000"
    // (past 32 bits) all throw.
    if (v->kind != AttributeValue::Kind::Number || error != std::errc() || end != v->text.data() + v->text.size())
        throw std::out_of_range(std::string(name) + " must be a 32-bit number");
    return n;
}

// The `find` inside `decltype` is never evaluated, so a missing attribute is not dereferenced
// there; the null test in the body handles it.
template <class Converter>
auto converted(const TableItem& item, const char* name)
    -> std::optional<decltype(Converter::FromEntry(*find(item, name)))> {
    auto* v = find(item, name);
    if (!v) return std::nullopt;
    return Converter::FromEntry(*v);
}

// `id` is the complete hash key. The account look-ups therefore pass their prefixed `Key(...)`,
// not the bare account id.
template <class Record>
Record keyed(const std::string& id) {
    Record r;
    r.ID = id;
    r.SK = Record::SKStr;
    return r;
}

// Takes the keys as stored, without comparing `SK` to the record's `SKStr`; a caller that loads
// the wrong item gets no error from here.
template <class Record>
void readKeys(Record& r, const TableItem& item) {
    r.ID = text(item, "ID");
    r.SK = text(item, "SK");
}

template <class Record>
TableItem keysOf(const Record& r) {
    TableItem item;
    put(item, "ID", r.ID);
    put(item, "SK", r.SK);
    return item;
}

}  // namespace

UserInfo UserInfo::Create(const std::string& uid) {
    auto r = keyed<UserInfo>(uid);
    r.Ti = Clock::main().wallNow();
    // Present but empty, so `toItem` writes the attribute from the first save on; left unset, it
    // would be missing from the table.
    r.GpId = "";
    return r;
}

TableItem UserInfo::toItem() const {
    auto item = keysOf(*this);
    if (Ti) item["Ti"] = AttributeValue::string(formatTableTime(*Ti));
    put(item, "WcId", WcId);
    put(item, "ApId", ApId);
    put(item, "Name", Name);
    if (Sex) item["Sex"] = AttributeValue::number(*Sex);
    put(item, "GpId", GpId);
    return item;
}

UserInfo UserInfo::fromItem(const TableItem& item) {
    UserInfo r;
    readKeys(r, item);
    if (auto ti = text(item, "Ti")) r.Ti = parseTableTime(*ti);
    r.WcId = text(item, "WcId");
    r.ApId = text(item, "ApId");
    r.Name = text(item, "Name");
    r.Sex = int32(item, "Sex");
    r.GpId = text(item, "GpId");
    return r;
}

Treasure Treasure::Create(const std::string& uid) {
    auto r = keyed<Treasure>(uid);
    // Both maps must exist, even empty, for `toItem` to write them, since it skips an unset one.
    r.XP.emplace();
    r.B2XP.emplace();
    return r;
}

TableItem Treasure::toItem() const {
    auto item = keysOf(*this);
    if (XP) item["XP"] = XPConverter::ToEntry(*XP);
    if (B2XP) item["B2XP"] = XPConverter::ToEntry(*B2XP);
    return item;
}

Treasure Treasure::fromItem(const TableItem& item) {
    Treasure r;
    readKeys(r, item);
    r.XP = converted<XPConverter>(item, "XP");
    r.B2XP = converted<XPConverter>(item, "B2XP");
    return r;
}

WeChatEntry WeChatEntry::Create(const std::string& unionId, const std::string& uid) {
    auto r = keyed<WeChatEntry>(Key(unionId));
    r.UID = uid;
    return r;
}

TableItem WeChatEntry::toItem() const {
    auto item = keysOf(*this);
    put(item, "UID", UID);
    return item;
}

WeChatEntry WeChatEntry::fromItem(const TableItem& item) {
    WeChatEntry r;
    readKeys(r, item);
    r.UID = text(item, "UID");
    return r;
}

AppleEntry AppleEntry::Create(const std::string& appleId, const std::string& uid) {
    auto r = keyed<AppleEntry>(Key(appleId));
    r.UID = uid;
    return r;
}

TableItem AppleEntry::toItem() const {
    auto item = keysOf(*this);
    put(item, "UID", UID);
    return item;
}

AppleEntry AppleEntry::fromItem(const TableItem& item) {
    AppleEntry r;
    readKeys(r, item);
    r.UID = text(item, "UID");
    return r;
}

InCome InCome::Create(const std::string& uid) {
    auto r = keyed<InCome>(uid);
    // As with progress, empty maps are still present and so reach the table with the first save.
    r.Incom.emplace();
    r.STimes.emplace();
    return r;
}

TableItem InCome::toItem() const {
    auto item = keysOf(*this);
    if (Incom) item["Incom"] = InComeConverter::ToEntry(*Incom);
    if (STimes) item["STimes"] = InComeConverter::ToEntry(*STimes);
    return item;
}

InCome InCome::fromItem(const TableItem& item) {
    InCome r;
    readKeys(r, item);
    r.Incom = converted<InComeConverter>(item, "Incom");
    r.STimes = converted<InComeConverter>(item, "STimes");
    return r;
}

template <const char* RangeKey>
TableItem TheoryServerData<RangeKey>::toItem() const {
    auto item = keysOf(*this);
    if (VE) item["VE"] = AttributeValue::number(*VE);
    if (AS) item["AS"] = QuestionStatusDataConverter::ToEntry(*AS);
    return item;
}

template <const char* RangeKey>
TheoryServerData<RangeKey> TheoryServerData<RangeKey>::fromItem(const TableItem& item) {
    TheoryServerData r;
    readKeys(r, item);
    if (auto ve = int32(item, "VE")) {
        // Checked before narrowing, as the cast would wrap silently: 70000 would turn into 4464.
        // Values beyond 32 bits have already thrown in `int32`.
        if (*ve < 0 || *ve > UINT16_MAX) throw std::out_of_range("VE must be an unsigned 16-bit number");
        r.VE = static_cast<std::uint16_t>(*ve);
    }
    r.AS = converted<QuestionStatusDataConverter>(item, "AS");
    return r;
}

// The template's `toItem` and `fromItem` are defined in this source file, so other files can link
// only to the instantiations listed here; a new range key needs its own line.
template struct TheoryServerData<kCK1RangeKey>;
template struct TheoryServerData<kCK4RangeKey>;

}  // namespace vesk::services
