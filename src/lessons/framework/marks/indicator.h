#pragma once
/// A guide mark, as the yard and road lessons drive it: shown, blinked, hidden, moved each frame and destroyed.

#include <memory>
#include <optional>

#include "foundation/data/env_data.h"

namespace vesk {

class Indicator {
public:
    virtual ~Indicator() = default;
    virtual bool visible() const = 0;
    virtual void Show() = 0;
    /// Switches the drawing only; `visible` stays.
    virtual void Blink(bool on) = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    /// Moves the mark to the transform's position; none leaves it where it is.
    virtual void SetTransform(const std::optional<data::Transform>& transform) = 0;
    virtual void Update() = 0;
};

using IndicatorPtr = std::unique_ptr<Indicator>;

}  // namespace vesk
