#pragma once
/// What the learner sees of a car, built in code from a few numbers and hung on the car's object tree: body, glass,
/// lamps, mirrors and roof sign under "Body"; a tyre and rim on each wheel object; and the cabin that a learner
/// lines up marks from (dashboard, doors, pillars, wipers and a steering wheel that turns about its own z). The
/// tree's reference points are read by name, so the looks follow the car's measurements. Parts of one kind share a
/// mesh and a material, so that a car costs a few draw calls.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/data/vehicle_enums.h"

namespace vesk::scene {
class SceneObject;
}
namespace vesk::render {
class Material;
}

namespace vesk::content {

/// A saloon: the small training car of the C1 and C2 licences.
struct SaloonLooks {
    ManualGearType gate = ManualGearType::H;  ///< the pattern on the gear gate
    bool automatic = false;                   ///< a straight P-R-N-D gate instead of the manual one
    float height = 1.45f;                     ///< m, roof
    Vec4 paint{0.95f, 0.96f, 0.97f, 1};
    Vec4 stripe{0.16f, 0.51f, 0.89f, 1};
    std::string sign = "教练车";
};

/// The B2 lorry: a cab over the front wheels and a cargo bed with drop sides.
struct LorryLooks {
    float height = 3.2f;       ///< m, cab roof
    float cabLength = 1.95f;   ///< m, front face to back wall
    float deckHeight = 1.2f;   ///< m, the bed's floor above the ground
    float boardHeight = 0.5f;  ///< m, the drop sides
    Vec4 cab{0.16f, 0.42f, 0.78f, 1};
    Vec4 bed{0.93f, 0.67f, 0.2f, 1};
    std::string sign = "教练车";
};

/// What was made, for budgets and for the lamps.
struct CarLooks {
    std::size_t exteriorTriangles = 0;  ///< body, glass, lamps, mirrors, sign and wheels
    std::size_t cabinTriangles = 0;     ///< what is seen only from the seat, steering wheel included
    /// The brake lamps' glass, whose glow `CarLamps` switches on a car whose name does not start with "CarDefault".
    std::shared_ptr<render::Material> brakeLamp;
};

/// Builds the saloon's looks on a car tree, and puts the mirror cameras on its mirror mounts (drawing into the
/// shared mirror pictures; a drawing context must exist); throws `std::runtime_error` naming a reference point it
/// lacks.
CarLooks addSaloonLooks(scene::SceneObject& rigRoot, const SaloonLooks& looks = {});
CarLooks addLorryLooks(scene::SceneObject& rigRoot, const LorryLooks& looks = {});

/// The mirror cameras alone, for a car whose looks come from elsewhere.
void addMirrorCameras(scene::SceneObject& rigRoot);

/// The brake lamps of a car whose lamps are drawn into its body: switching them changes the glass's glow. On a
/// driven car they follow its brake each frame. (A car named "CarDefault..." shows and hides its "BreakLight" object
/// instead.)
class CarLamps : public scene::Component {
public:
    explicit CarLamps(std::shared_ptr<render::Material> brakeLamp) : brakeLamp_(std::move(brakeLamp)) {}
    void setBrakeLit(bool lit);
    bool brakeLit() const { return lit_; }

protected:
    void lateUpdate() override;

private:
    std::shared_ptr<render::Material> brakeLamp_;
    bool lit_ = false;
};

/// The name of the object that carries the steering-wheel model; the car turns it about its local z.
inline constexpr const char* kSteeringWheelObject = "SteeringWheel";

}  // namespace vesk::content
