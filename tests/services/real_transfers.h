#pragma once
// Tasks of the services awaited over real transfers, to a server on this machine, where frames run on the wall clock.

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "../engine/net/test_server.h"
#include "services_fixture.h"

namespace vesk::services {

/// Awaits the task while frames run, at most 10 s of wall time; gives its result or rethrows its error.
template <class T>
T awaitReal(Task<T> task) {
    using Out = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Out> out;
    std::exception_ptr error;
    auto taking = detail::take(task, out, error);
    EXPECT_TRUE(net::runFramesUntil([&] { return taking.done(); }));
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*out);
}

}  // namespace vesk::services
