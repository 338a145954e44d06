/*
 * Checks that signals, stored callbacks and handles stay usable when a call changes or destroys
 * what it runs on. Handlers disconnect, clear or destroy things in the middle of a call, and the
 * counts afterwards show who was still reached. Handles are checked by id, because a freed address
 * may be taken again.
 */
#include <gtest/gtest.h>

#include "engine/core/handle.h"
#include "engine/core/signal.h"

namespace vesk {
namespace {

TEST(Signal, HandlersMayDisconnectThemselvesAndOthersWhileCalled) {
    Signal<int> changed;
    std::vector<std::string> calls;
    Connection first, second, third, late;
    first = changed.connect([&](int) {
        calls.push_back("first");
        first.disconnect();
        // third has not had its turn yet, so cutting it here keeps it out of this very call.
        third.disconnect();
    });
    second = changed.connect([&](int) {
        calls.push_back("second");
        // Connected during the call: heard from the next call on.
        if (!late.connected()) late = changed.connect([&](int) { calls.push_back("late"); });
    });
    third = changed.connect([&](int) { calls.push_back("third"); });
    changed(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    changed(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "late"}));
}

TEST(Signal, AHandlerMayDestroyTheSignalAndConnectionsOutliveIt) {
    auto signal = std::make_unique<Signal<>>();
    int later = 0;
    auto a = signal->connect([&] { signal.reset(); });
    auto b = signal->connect([&] { ++later; });
    (*signal)();
    EXPECT_EQ(signal, nullptr);
    EXPECT_EQ(later, 0);  // the list was gone before its turn
    a.disconnect();
}

TEST(Signal, DroppingAConnectionDisconnects) {
    Signal<> s;
    int n = 0;
    {
        auto c = s.connect([&] { ++n; });
        s();
    }
    s();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(s.empty());
}

TEST(Callback, ASlotMayClearItselfWhileRunning) {
    std::function<void()> slot;
    int n = 0;
    slot = [&] {
        // Empties the slot while its own lambda runs. The captured n is used after that, so
        // invokeSlot has to keep the callable alive until it returns.
        slot = nullptr;
        ++n;
    };
    invokeSlot(slot);
    // An empty std::function throws when called directly; invokeSlot passes over it.
    invokeSlot(slot);
    EXPECT_EQ(n, 1);
}

struct Part : Trackable {
    int value = 5;
};

TEST(Handle, ReadsNullOnceTheObjectIsGoneAndKeepsAnIdThatIsNeverReused) {
    auto part = std::make_unique<Part>();
    Handle<Part> h = part.get();
    auto id = h.id();
    EXPECT_EQ(h->value, 5);
    part.reset();
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(h.id(), id);
    auto next = std::make_unique<Part>();  // may well take the same address
    EXPECT_NE(Handle<Part>(next.get()).id(), id);
    EXPECT_FALSE(h == Handle<Part>(next.get()));
}

}  // namespace
}  // namespace vesk
