#pragma once
/// A reference to an addressable asset, as data records hold them: a key that may be empty, and a load of its own.
/// Each reference is one identity (a copy is another reference to the same key, not loaded), holds its own count
/// with the store while loaded, and gives it back on `release` or when destroyed. A load of the same key through
/// the store does not make a reference loaded.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/asset_store.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/task.h"

namespace vesk::assets {

template <class T>
class AssetReference : public Trackable {
public:
    AssetReference() = default;
    /// `store` null means `AssetStore::main()`, looked up when loading.
    explicit AssetReference(std::string key, AssetStore* store = nullptr) : key_(std::move(key)), store_(store) {}
    AssetReference(const AssetReference& other) : Trackable(), key_(other.key_), store_(other.store_) {}
    AssetReference& operator=(const AssetReference& other) {
        if (this != &other) {
            release();
            key_ = other.key_;
            store_ = other.store_;
        }
        return *this;
    }
    ~AssetReference() override { release(); }

    /// True when the reference names no asset.
    bool empty() const { return key_.empty(); }
    const std::string& key() const { return key_; }

    bool isLoaded() const { return asset_ != nullptr; }
    bool isLoading() const { return loading_.valid() && !loading_.done(); }
    /// The asset once loaded, else null.
    const std::shared_ptr<T>& asset() const { return asset_; }

    /// The asset, loaded now and blocking if need be; null for an empty reference. A missing or malformed asset
    /// throws `AssetError`.
    std::shared_ptr<T> loadSync() {
        if (empty()) return nullptr;
        if (!asset_) asset_ = storeOf().template load<T>(key_);
        return asset_;
    }

    /// Calls `done` with the asset: at once when it is loaded, else on the main thread in the frame after the load
    /// completes (with null, after logging the error, when it fails). Never called for an empty reference, nor after
    /// the reference is released or destroyed. A second call while loading replaces the first callback.
    void loadAsync(std::function<void(const std::shared_ptr<T>&)> done) {
        if (empty()) return;
        if (asset_) {
            if (done) done(asset_);
            return;
        }
        callback_ = std::move(done);
        if (!isLoading()) loading_ = loadInBackground();
    }

    /// The same as an awaitable: the asset, or the load's error. The reference must outlive the awaiting routine;
    /// released meanwhile, it stays unloaded and the asset is only handed over.
    Task<std::shared_ptr<T>> load() {
        if (empty()) co_return nullptr;
        if (asset_) co_return asset_;
        auto generation = generation_;
        auto asset = co_await storeOf().template loadAsync<T>(key_);
        if (asset_ || generation != generation_) {
            storeOf().template release<T>(key_);  // loaded meanwhile by another path, or no longer wanted
            co_return asset;
        }
        asset_ = asset;
        co_return asset_;
    }

    /// Gives back this reference's count; harmless when not loaded. A pending callback is dropped.
    void release() {
        ++generation_;
        loading_.stop();
        callback_ = nullptr;
        if (asset_) {
            asset_.reset();
            storeOf().template release<T>(key_);
        }
    }

private:
    AssetStore& storeOf() const { return store_ ? *store_ : AssetStore::main(); }

    // The callback runs outside the loading routine, so that it may release or destroy this reference.
    Task<> loadInBackground() {
        try {
            co_await load();
        } catch (const std::exception& e) {
            log::error("{}", e.what());
        }
        Handle<AssetReference> self(this);
        Scheduler::main().post([self, generation = generation_] {
            if (!self || self->generation_ != generation) return;
            if (auto done = std::exchange(self->callback_, nullptr)) done(self->asset_);
        });
    }

    std::string key_;
    AssetStore* store_ = nullptr;
    std::shared_ptr<T> asset_;
    std::function<void(const std::shared_ptr<T>&)> callback_;
    Task<> loading_;
    std::uint64_t generation_ = 0;
};

}  // namespace vesk::assets
