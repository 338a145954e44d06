/*
 * Numbers trackable objects from 1, leaving 0 for empty handles.
 */
#include "engine/core/handle.h"

namespace vesk::detail {
std::uint64_t nextTrackableId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace vesk::detail
