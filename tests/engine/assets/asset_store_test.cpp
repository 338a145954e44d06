/*
 * Runs the asset store and its references against small files written to a temporary folder of the
 * test's own. The fixture's loader for Vehicles counts its calls, so a test can tell shared work
 * from a second read, and an error sink collects logged lines. Asynchronous work waits in the main
 * scheduler, which a test steps with frame(), so what happens before, in and after a frame can be
 * checked apart. The scheduler and the log outlive a test, so setup and teardown clear the one and
 * unhook from the other.
 */
#include "engine/assets/asset_store.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>

#include "engine/assets/asset_reference.h"
#include "engine/assets/json_reader.h"
#include "engine/core/log.h"

namespace vesk::assets {
namespace {

namespace fs = std::filesystem;

/// A vehicle catalogue as a data asset with its own loader.
struct Vehicles {
    std::vector<float> heights;
};

class AssetStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/vesk-assets-XXXXXX";
        root_ = mkdtemp(pattern);
        // Written before the store is made, since the constructor reads the catalogue. "gone"
        // names a file that is not written here, and "broken" one whose second defaultY is text.
        write("data/addressables.json", R"({"assets": {
            "vehicledata": "data/vehicledata.json",
            "broken": "data/broken.json",
            "gone": "data/gone.json",
            "greeting": "text/greeting.txt"}})");
        write("data/vehicledata.json", R"({"vehicles": [{"defaultY": 0.5}, {"defaultY": 1.5}]})");
        write("data/broken.json", "{\"vehicles\": [{\"defaultY\": 0.5},\n {\"defaultY\": \"x\"}]}");
        write("text/greeting.txt", "你好");
        write("ui/bad.xml", "<ui>\n<panel>\n</ui>");
        Scheduler::main().clear();
        sink_ = log::addErrorSink([this](std::string_view line) { errors_.emplace_back(line); });
        store_ = std::make_unique<AssetStore>(root_);
        // The lambda keeps the fixture's pointer. It counts before it reads, so a load that throws
        // is counted too.
        store_->registerLoader<Vehicles>([this](AssetStore& s, const std::string& path) {
            ++loaderCalls_;
            auto json = s.readJson(path);
            JsonReader root(json, path);
            auto out = std::make_shared<Vehicles>();
            // require throws at the first entry that is not a number, so a half-filled Vehicles is
            // never returned.
            for (const auto& v : root["vehicles"].items()) out->heights.push_back(require<float>(v, "defaultY"));
            return out;
        });
    }
    void TearDown() override {
        // The store goes first, while the fields its loader uses still exist. Clearing the
        // scheduler next drops what the test left waiting, so that it cannot run in a later test.
        store_.reset();
        Scheduler::main().clear();
        log::removeErrorSink(sink_);
        fs::remove_all(root_);
    }
    // An ofstream makes no folders, so they come first. The temporary stream closes at the end of
    // its statement, so the text can be read on return; an existing file is replaced.
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    void frame() { Scheduler::main().runFrame(); }

    fs::path root_;
    std::unique_ptr<AssetStore> store_;
    int loaderCalls_ = 0;
    std::vector<std::string> errors_;
    int sink_ = 0;
};

// Turns an AssetError into its message. Other exceptions pass through and fail the test, and "no
// error" shows up in the comparison when nothing was thrown.
std::string errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const AssetError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(AssetStoreTest, ReadsPackagedFilesByPathAndNamesWhatIsWrong) {
    EXPECT_EQ(store_->readText("text/greeting.txt"), "你好");
    // Two characters of three UTF-8 bytes each.
    EXPECT_EQ(store_->readBytes("text/greeting.txt").size(), 6u);
    EXPECT_EQ(store_->readJson("data/vehicledata.json")["vehicles"].size(), 2u);
    EXPECT_EQ(errorOf([&] { store_->readText("ui/missing.css"); }), "ui/missing.css: no such file");
    EXPECT_EQ(errorOf([&] { store_->readJson("text/greeting.txt"); }),
              "text/greeting.txt: malformed JSON at line 1, column 1");
    EXPECT_NE(errorOf([&] { store_->readXml("ui/bad.xml"); }).find("ui/bad.xml: malformed XML at line 3"),
              std::string::npos);
    EXPECT_EQ(errorOf([&] { findAssetRoot(root_ / "nowhere"); }),
              (root_ / "nowhere").string() + ": the asset folder given does not exist");
    EXPECT_EQ(findAssetRoot(root_), root_);
}

TEST_F(AssetStoreTest, BlockingLoadsAreCountedAndReleased) {
    auto a = store_->load<Vehicles>("vehicledata");
    auto b = store_->load<Vehicles>("vehicledata");
    // Compares pointers: both loads give the same object.
    EXPECT_EQ(a, b);
    EXPECT_EQ(loaderCalls_, 1);
    EXPECT_EQ(a->heights, (std::vector<float>{0.5f, 1.5f}));
    // Each load counts, though the loader ran once, so two releases are needed to unload.
    EXPECT_EQ(store_->count<Vehicles>("vehicledata"), 2);
    store_->release<Vehicles>("vehicledata");
    EXPECT_TRUE(store_->isLoaded<Vehicles>("vehicledata"));
    store_->release<Vehicles>("vehicledata");
    EXPECT_FALSE(store_->isLoaded<Vehicles>("vehicledata"));
    EXPECT_EQ(a->heights.size(), 2u);  // holders keep their copy
    store_->load<Vehicles>("vehicledata");
    EXPECT_EQ(loaderCalls_, 2);
    // The same file as another kind is another asset.
    EXPECT_EQ((*store_->load<nlohmann::json>("vehicledata"))["vehicles"].size(), 2u);
    // One from the load after the releases; loading the key as JSON did not add to it.
    EXPECT_EQ(store_->count<Vehicles>("vehicledata"), 1);
}

TEST_F(AssetStoreTest, ErrorsOfALoadNameTheFileAndTheField) {
    EXPECT_EQ(errorOf([&] { store_->load<Vehicles>("broken"); }),
              "data/broken.json: vehicles[1].defaultY: expected a number");
    EXPECT_EQ(errorOf([&] { store_->load<Vehicles>("gone"); }), "data/gone.json: no such file");
    EXPECT_EQ(errorOf([&] { store_->load<Vehicles>("nokey"); }), "data/addressables.json: nokey: no such asset key");
    EXPECT_FALSE(store_->isLoaded<Vehicles>("broken"));
    // Replaces the catalogue on disk, which a second store then reads in its constructor and
    // refuses.
    write("data/addressables.json", R"({"assets": {"vehicledata": 3}})");
    EXPECT_EQ(errorOf([&] { AssetStore again(root_); }), "data/addressables.json: assets.vehicledata: expected text");
}

TEST_F(AssetStoreTest, AsynchronousLoadsCompleteInALaterFrameAndShareTheWork) {
    std::vector<std::shared_ptr<Vehicles>> got;
    // A coroutine lambda reaches its captures through the lambda object, so `load` must outlive
    // the tasks. It is declared before them and so destroyed after them.
    auto load = [&]() -> Task<> { got.push_back(co_await store_->loadAsync<Vehicles>("vehicledata")); };
    auto first = load();
    auto second = load();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(loaderCalls_, 0);
    frame();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(loaderCalls_, 1);
    EXPECT_EQ(store_->count<Vehicles>("vehicledata"), 2);
    auto third = load();  // already loaded: no wait
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(AssetStoreTest, AnAsynchronousErrorPassesToTheAwaiterAndADroppedLoadCountsNothing) {
    std::string error;
    auto failing = [&]() -> Task<> {
        try {
            co_await store_->loadAsync<Vehicles>("broken");
        } catch (const AssetError& e) {
            error = e.what();
        }
    };
    auto task = failing();
    // Stopped before a frame has run, so the load must leave no count behind.
    auto dropped = store_->loadAsync<Vehicles>("vehicledata");
    dropped.stop();
    frame();
    frame();
    EXPECT_EQ(error, "data/broken.json: vehicles[1].defaultY: expected a number");
    EXPECT_EQ(store_->count<Vehicles>("vehicledata"), 0);
}

TEST_F(AssetStoreTest, InstancesOfATemplateCountItUntilReleased) {
    struct Car {
        float height;
    };
    auto make = [](const Vehicles& v) { return Car{v.heights.at(1)}; };
    auto made = store_->instantiate<Vehicles>("vehicledata", make);
    EXPECT_EQ(made.height, 1.5f);
    std::optional<Car> later;
    auto instantiate = [&]() -> Task<> { later = co_await store_->instantiateAsync<Vehicles>("vehicledata", make); };
    auto task = instantiate();
    // One count for each instance. The second was made without a frame, as the template was
    // already in memory.
    EXPECT_EQ(store_->count<Vehicles>("vehicledata"), 2);
    EXPECT_EQ(later->height, 1.5f);  // the template was loaded already
    // Index 7 of two heights throws out of the maker. The count stays at 2, so a failed instance
    // holds nothing.
    EXPECT_THROW(store_->instantiate<Vehicles>("vehicledata", [](const Vehicles& v) { return v.heights.at(7); }),
                 std::out_of_range);
    EXPECT_EQ(store_->count<Vehicles>("vehicledata"), 2);
    store_->release<Vehicles>("vehicledata");
    store_->release<Vehicles>("vehicledata");
    EXPECT_FALSE(store_->isLoaded<Vehicles>("vehicledata"));
}

TEST_F(AssetStoreTest, ALoadWaitingWhileTheStoreClosesFailsWithoutTouchingIt) {
    std::string error;
    auto wait = [&]() -> Task<> {
        try {
            co_await store_->loadAsync<Vehicles>("vehicledata");
        } catch (const std::logic_error& e) {
            error = e.what();
        }
    };
    auto task = wait();
    // Closes the store while the task still waits. The next frame resumes the awaiter with a
    // std::logic_error, which errorOf would not catch.
    store_.reset();
    frame();
    EXPECT_EQ(error, "the asset store closed before vehicledata was loaded");
}

TEST_F(AssetStoreTest, AReferenceHasItsOwnLoadAndCallsBackAtOnceWhenLoaded) {
    AssetReference<Vehicles> ref("vehicledata", store_.get());
    std::vector<std::shared_ptr<Vehicles>> got;
    auto record = [&](const std::shared_ptr<Vehicles>& v) { got.push_back(v); };

    store_->load<Vehicles>("vehicledata");
    EXPECT_FALSE(ref.isLoaded());  // a load by key is not the reference's load
    ref.loadAsync(record);
    EXPECT_TRUE(got.empty());
    // The load and its callback take separate frames, so one frame is not enough.
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(ref.isLoaded());
    // One count from the load by key and one from the reference; releasing the reference below
    // gives back only its own.
    EXPECT_EQ(store_->count<Vehicles>("vehicledata"), 2);

    ref.loadAsync(record);
    EXPECT_EQ(got.size(), 2u);  // before loadAsync returned

    // A copy takes the key but not the load, and gets a tracking id of its own.
    AssetReference<Vehicles> copy = ref;
    EXPECT_NE(copy.trackingId(), ref.trackingId());
    EXPECT_EQ(copy.key(), "vehicledata");
    EXPECT_FALSE(copy.isLoaded());

    ref.release();
    EXPECT_FALSE(ref.isLoaded());
    EXPECT_EQ(store_->count<Vehicles>("vehicledata"), 1);
}

TEST_F(AssetStoreTest, AReferenceGoneOrReleasedBeforeItsLoadIsNeverCalledBack) {
    int calls = 0;
    {
        AssetReference<Vehicles> gone("vehicledata", store_.get());
        gone.loadAsync([&](const auto&) { ++calls; });
        frame();  // loaded; the callback waits for the next frame
    }
    // Released twice: first with a callback pending, which must then never run, and then with a
    // coroutine waiting in load(), which still receives the object although the reference no
    // longer counts it.
    AssetReference<Vehicles> released("vehicledata", store_.get());
    released.loadAsync([&](const auto&) { ++calls; });
    released.release();
    std::shared_ptr<Vehicles> handedOver;
    auto awaitReleased = [&]() -> Task<> { handedOver = co_await released.load(); };
    auto awaiting = awaitReleased();
    released.release();
    // With neither key nor store, loadSync gives null and loadAsync never calls back.
    AssetReference<Vehicles> empty;
    empty.loadAsync([&](const auto&) { ++calls; });
    EXPECT_EQ(empty.loadSync(), nullptr);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(calls, 0);
    EXPECT_NE(handedOver, nullptr);
    EXPECT_FALSE(released.isLoaded());
    EXPECT_EQ(store_->count<Vehicles>("vehicledata"), 0);
}

TEST_F(AssetStoreTest, AReferenceMayReleaseItselfInItsCallbackAndAFailedLoadCallsBackWithNothing) {
    auto ref = std::make_unique<AssetReference<Vehicles>>("vehicledata", store_.get());
    bool called = false;
    // The reset destroys the reference while its own callback runs, so `called` is set first and
    // nothing touches `ref` afterwards.
    ref->loadAsync([&](const std::shared_ptr<Vehicles>& v) {
        called = v != nullptr;
        ref.reset();
    });
    AssetReference<Vehicles> broken("broken", store_.get());
    // Starts as non-null, so finding null later proves that the callback ran with nothing.
    std::shared_ptr<Vehicles> brokenResult = std::make_shared<Vehicles>();
    broken.loadAsync([&](const std::shared_ptr<Vehicles>& v) { brokenResult = v; });
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(called);
    EXPECT_EQ(store_->count<Vehicles>("vehicledata"), 0);
    EXPECT_EQ(brokenResult, nullptr);
    // The failed load reaches the log once, as no awaiter is there to catch it.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "data/broken.json: vehicles[1].defaultY: expected a number");
}

}  // namespace
}  // namespace vesk::assets
