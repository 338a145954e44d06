/*
 * Checks which picture a DynamicImageView ends up with when sprite references finish loading at
 * different times. SpriteStore builds a small asset folder on disk, the tests hand references to
 * the view, and the shared Scheduler is stepped frame by frame to let loads complete. The outcome
 * is read from the view's inline background image.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/task.h"
#include "foundation/ui/plain_elements.h"

namespace vesk::ui {
namespace {

/// A store over a folder with two pictures, "old" and "new".
struct SpriteStore {
    // One folder a test, since tests run side by side.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        fmt::format("vesk_sprite_{}_{}", ::testing::UnitTest::GetInstance()->current_test_info()->name(), getpid());
    std::unique_ptr<assets::AssetStore> store;
    SpriteStore() {
        std::filesystem::create_directories(root / "data");
        std::ofstream(root / "data/addressables.json") << R"({"assets": {"old": "old.svg", "new": "new.svg"}})";
        std::ofstream(root / "old.svg") << "<svg/>";
        std::ofstream(root / "new.svg") << "<svg/>";
        // The streams above are temporaries that close at the end of their statements, so the
        // files are complete before the store is given the folder.
        store = std::make_unique<assets::AssetStore>(root);
        registerSpriteLoader(*store);
    }
    ~SpriteStore() {
        // Drops tasks still waiting on the shared scheduler while the store they may use is alive,
        // since members are destroyed only after this body.
        Scheduler::main().clear();
        std::filesystem::remove_all(root);
    }
    std::string shown(const Element& e) const {
        auto v = e.inlineStyle(StyleProperty::BackgroundImage);
        return v ? std::get<std::string>(*v) : std::string();
    }
};

TEST(DynamicImageView, AnEarlierLoadCannotReplaceASpriteThatWasAlreadyLoaded) {
    SpriteStore s;
    DynamicImageView view;
    auto older = std::make_shared<SpriteReference>("old", s.store.get());
    auto newer = std::make_shared<SpriteReference>("new", s.store.get());
    newer->loadSync();

    view.SetSprite(older);  // starts loading
    view.SetSprite(newer);  // already loaded: shown at once
    EXPECT_EQ(s.shown(view), "new.svg");
    for (int i = 0; i < 5; ++i) Scheduler::main().runFrame();
    // Without this check the next one would also pass if the earlier load had simply not ended
    // yet.
    EXPECT_TRUE(older->isLoaded()) << "the earlier load did finish";
    EXPECT_EQ(s.shown(view), "new.svg");
}

TEST(DynamicImageView, ShowsASpriteOnceItHasLoadedAndKeepsItsPictureForAnEmptyReference) {
    SpriteStore s;
    DynamicImageView view;
    view.SetSprite(std::make_shared<SpriteReference>("old", s.store.get()));
    EXPECT_EQ(s.shown(view), "");
    for (int i = 0; i < 5; ++i) Scheduler::main().runFrame();
    EXPECT_EQ(s.shown(view), "old.svg");
    view.SetSprite(std::make_shared<SpriteReference>());
    EXPECT_EQ(s.shown(view), "old.svg");
}

}  // namespace
}  // namespace vesk::ui
