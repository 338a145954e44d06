#pragma once
/// Event lists. `Signal::connect` hands out a `Connection` that disconnects when dropped. Handlers may connect and
/// disconnect, and the list may be destroyed, while it is being called: each call works on a snapshot and skips
/// handlers removed meanwhile.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vesk {

/// Ends a subscription when dropped or when `disconnect` is called; harmless after its signal is gone.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            disconnect_ = std::exchange(other.disconnect_, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto d = std::exchange(disconnect_, nullptr)) d();
    }
    bool connected() const { return disconnect_ != nullptr; }

private:
    std::function<void()> disconnect_;
};

/// Holds many connections; drops them all together.
class Connections {
public:
    void add(Connection c) { list_.push_back(std::move(c)); }
    Connections& operator+=(Connection c) {
        add(std::move(c));
        return *this;
    }
    void clear() { list_.clear(); }

private:
    std::vector<Connection> list_;
};

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        for (auto& slot : state_->slots) slot->alive = false;
    }

    [[nodiscard]] Connection connect(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        state_->slots.push_back(slot);
        std::weak_ptr<State> state = state_;
        std::weak_ptr<Slot> weak = slot;
        return Connection([state, weak] {
            auto s = state.lock();
            auto sl = weak.lock();
            if (!s || !sl) return;
            sl->alive = false;
            std::erase(s->slots, sl);
        });
    }

    /// Calls every handler connected before the call began and still connected when its turn comes.
    void operator()(Args... args) const {
        auto keep = state_;  // the signal itself may be destroyed by a handler
        if (keep->slots.size() == 1) {
            // The common case, and one that must not allocate: a step's signal with its one listener.
            auto only = keep->slots.front();
            if (only->alive) only->handler(args...);
            return;
        }
        auto snapshot = keep->slots;
        for (auto& slot : snapshot) {
            if (slot->alive) slot->handler(args...);
        }
    }

    /// Disconnects everyone; connections held elsewhere become harmless.
    void clear() {
        for (auto& slot : state_->slots) slot->alive = false;
        state_->slots.clear();
    }
    bool empty() const { return state_->slots.empty(); }
    std::size_t size() const { return state_->slots.size(); }

private:
    struct Slot {
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// Calls a single callback slot through a copy, so that the callback may clear or replace its own slot.
template <class F, class... Args>
void invokeSlot(const std::function<F>& slot, Args&&... args) {
    if (!slot) return;
    auto copy = slot;
    copy(std::forward<Args>(args)...);
}

}  // namespace vesk
