/*
 * Runs each blocking call inside a coroutine, so a back end that implements only those still
 * offers awaitable forms.
 */
#include "services/user_table.h"

namespace vesk::services {

Task<std::optional<TableItem>> UserTable::loadAsync(ItemKey key) {
    co_return load(key);
}

Task<> UserTable::saveAsync(ItemKey key, TableItem attributes) {
    save(key, attributes);
    co_return;
}

Task<> UserTable::removeAsync(ItemKey key) {
    remove(key);
    co_return;
}

}  // namespace vesk::services
