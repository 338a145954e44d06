#include "services/backends/remote_user_table.h"

#include <nlohmann/json.hpp>

#include <cstring>

#include "engine/core/log.h"
#include "engine/net/url.h"

namespace vesk::services {

namespace {

using nlohmann::json;

constexpr const char* kTablePrefix = "DynamoDB_20120810.";
constexpr const char* kTableContentType = "application/x-amz-json-1.0";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kSextet = 6;
constexpr unsigned kSextetMask = 0x3F;
constexpr int kByteBits = 8;

std::string base64(const std::string& bytes) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        buffer = (buffer << kByteBits) | c;
        bits += kByteBits;
        while (bits >= kSextet) out += kBase64[(buffer >> (bits -= kSextet)) & kSextetMask];
    }
    if (bits > 0) out += kBase64[(buffer << (kSextet - bits)) & kSextetMask];
    while (out.size() % 4) out += '=';
    return out;
}

std::string unbase64(const std::string& text) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const char* at = std::strchr(kBase64, c);
        if (!at || c == '\0') throw TableError("bytes that are not base64");
        buffer = (buffer << kSextet) | static_cast<unsigned>(at - kBase64);
        bits += kSextet;
        if (bits >= kByteBits) out += static_cast<char>((buffer >> (bits -= kByteBits)) & 0xFF);
    }
    return out;
}

json valueJson(const AttributeValue& v) {
    switch (v.kind) {
        case AttributeValue::Kind::Number: return json{{"N", v.text}};
        case AttributeValue::Kind::Binary: return json{{"B", base64(v.text)}};
        case AttributeValue::Kind::String: break;
    }
    return json{{"S", v.text}};
}

json keyJson(const ItemKey& key) {
    if (key.sk.empty()) return json{{"ID", {{"S", key.id}}}};
    return json{{"ID", {{"S", key.id}}}, {"SK", {{"S", key.sk}}}};
}

TableItem itemOf(const json& attributes) {
    TableItem item;
    for (const auto& [name, value] : attributes.items()) {
        if (auto s = value.find("S"); s != value.end() && s->is_string())
            item[name] = AttributeValue::string(s->get<std::string>());
        else if (auto n = value.find("N"); n != value.end() && n->is_string())
            item[name] = AttributeValue{AttributeValue::Kind::Number, n->get<std::string>()};
        else if (auto b = value.find("B"); b != value.end() && b->is_string())
            item[name] = AttributeValue::binary(unbase64(b->get<std::string>()));
        // Values of other kinds are not ours; they stay on the server untouched.
    }
    return item;
}

json parseObject(const std::string& body, const char* what) {
    auto parsed = json::parse(body, nullptr, false);
    if (!parsed.is_object()) throw TableError(std::string(what) + ": the answer is not a JSON object");
    return parsed;
}

std::optional<TableItem> loadedItem(const std::string& body) {
    auto answer = parseObject(body, "GetItem");
    auto item = answer.find("Item");
    if (item == answer.end() || !item->is_object()) return std::nullopt;
    return itemOf(*item);
}

double secondsLeft(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
}

}  // namespace

RemoteUserTable::RemoteUserTable(net::Http& http, RemoteTableSettings settings)
    : http_(http),
      settings_(std::move(settings)),
      tableUrl_(net::hostUrl(settings_.endpoint) + "/"),
      pool_(http, settings_.identityPool, settings_.identityEndpoint) {}

RemoteUserTable::Call RemoteUserTable::getItem(const ItemKey& key) const {
    return {"GetItem",
            json{{"TableName", settings_.tableName}, {"Key", keyJson(key)}, {"ConsistentRead", true}}.dump()};
}

RemoteUserTable::Call RemoteUserTable::updateItem(const ItemKey& key, const TableItem& attributes) const {
    json body{{"TableName", settings_.tableName}, {"Key", keyJson(key)}};
    std::string expression;
    json names = json::object(), values = json::object();
    int n = 0;
    for (const auto& [name, value] : attributes) {
        if (name == "ID" || name == "SK") continue;
        auto id = std::to_string(n++);
        expression += (expression.empty() ? "SET " : ", ") + ("#a" + id) + " = :v" + id;
        names["#a" + id] = name;
        values[":v" + id] = valueJson(value);
    }
    if (!expression.empty()) {
        body["UpdateExpression"] = expression;
        body["ExpressionAttributeNames"] = names;
        body["ExpressionAttributeValues"] = values;
    }
    return {"UpdateItem", body.dump()};
}

RemoteUserTable::Call RemoteUserTable::deleteItem(const ItemKey& key) const {
    return {"DeleteItem", json{{"TableName", settings_.tableName}, {"Key", keyJson(key)}}.dump()};
}

net::HttpOptions RemoteUserTable::tableOptions(const std::string& operation, std::optional<double> timeout) const {
    net::HttpOptions options;
    options.headers = {{"X-Amz-Target", kTablePrefix + operation}, {"Content-Type", kTableContentType}};
    options.timeout = timeout;
    try {
        options.signing = pool_.signing(settings_.tableRegion, "dynamodb");
    } catch (const CloudError& e) {
        throw TableError(operation + " failed: " + e.what());
    }
    return options;
}

std::string RemoteUserTable::answerOf(const net::HttpResponse& response, const std::string& what) {
    if (IdentityPool::refused(response)) pool_.forget();
    try {
        return cloudAnswer(response, what);
    } catch (const CloudError& e) {
        throw TableError(e.what());
    }
}

std::string RemoteUserTable::blocking(const Call& call) {
    auto deadline = Clock::now() + kBlockingTimeout;
    auto left = [&] {
        double s = secondsLeft(deadline);
        if (s <= 0) throw TableError(call.operation + " failed: no time left");
        return s;
    };
    // Credentials the service refuses (run out early, or revoked) are renewed once and the call tried again.
    for (int attempt = 0;; ++attempt) {
        try {
            pool_.renewBlocking(left);
        } catch (const CloudError& e) {
            throw TableError(e.what());
        }
        auto response = net::fetchBlocking("POST", tableUrl_, call.body, tableOptions(call.operation, left()));
        if (attempt == 0 && IdentityPool::refused(response)) {
            pool_.forget();
            continue;
        }
        return answerOf(response, call.operation);
    }
}

Task<std::string> RemoteUserTable::awaiting(Call call) {
    for (int attempt = 0;; ++attempt) {
        try {
            co_await pool_.renew();
        } catch (const CloudError& e) {
            throw TableError(e.what());
        }
        auto response = co_await http_.post(tableUrl_, call.body, tableOptions(call.operation, std::nullopt));
        if (attempt == 0 && IdentityPool::refused(response)) {
            pool_.forget();
            continue;
        }
        co_return answerOf(response, call.operation);
    }
}

std::optional<TableItem> RemoteUserTable::load(const ItemKey& key) {
    return loadedItem(blocking(getItem(key)));
}

void RemoteUserTable::save(const ItemKey& key, const TableItem& attributes) {
    blocking(updateItem(key, attributes));
}

void RemoteUserTable::remove(const ItemKey& key) {
    blocking(deleteItem(key));
}

Task<std::optional<TableItem>> RemoteUserTable::loadAsync(ItemKey key) {
    co_return loadedItem(co_await awaiting(getItem(key)));
}

Task<> RemoteUserTable::saveAsync(ItemKey key, TableItem attributes) {
    co_await awaiting(updateItem(key, attributes));
}

Task<> RemoteUserTable::removeAsync(ItemKey key) {
    co_await awaiting(deleteItem(key));
}

}  // namespace vesk::services
