#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"

namespace vesk::assets {
namespace {

// The program's own catalogue: every key names a file that is there and reads as JSON.
TEST(CatalogueTest, EveryKeyOfTheProgramsCatalogueNamesAFileThatReads) {
    AssetStore store(findAssetRoot());
    ASSERT_FALSE(store.keys().empty());
    for (const auto& key : store.keys()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.exists(store.pathOf(key)));
        if (store.pathOf(key).ends_with(".json")) EXPECT_NO_THROW(store.load<nlohmann::json>(key));
    }
}

}  // namespace
}  // namespace vesk::assets
