#pragma once
/// What every kind of drive of the model learner offers: one is made for the running lesson (a yard item, the whole
/// yard test, a lorry's item, a parking bay, a road item or the whole road test, the roundabout), takes the frames
/// and says how far it has come. Each kind keeps its own state.

#include <memory>
#include <string>
#include <variant>

namespace vesk {
class VeskVehicle;
}  // namespace vesk

namespace vesk::learner {

class LessonDriver {
public:
    virtual ~LessonDriver() = default;

    /// One frame of `seconds`.
    virtual void update(float seconds) = 0;
    /// Stops the car where it is and pulls the handbrake, a frame of `seconds` at a time; true once parked.
    virtual bool park(float seconds) = 0;
    /// Whether it has driven the whole way and stands at its end.
    virtual bool arrived() const = 0;
    /// Where it is, in words.
    virtual std::string where() const = 0;
};

/// The drive of a lesson, or in words why the learner has none.
using DriverOrReason = std::variant<std::unique_ptr<LessonDriver>, std::string>;

/// Degrees of the road wheels at full lock of `car`.
float lockOf(const VeskVehicle& car);
/// m/s along the car's nose, negative backing.
float speedOf(const VeskVehicle& car);

}  // namespace vesk::learner
