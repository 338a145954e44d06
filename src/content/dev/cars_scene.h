#pragma once
/// The cars' developer scenes: both saloons and the lorry on the developer ground, with their mirrors, guide lines
/// and lamps, seen from a chosen camera. The seat views show both mirror pictures in the top corners, where the
/// lesson screen puts them.

#include "engine/scene/scene.h"

namespace vesk::content {

enum class CarsView {
    Overview,      ///< all three from a corner of the ground
    SaloonOut,     ///< the outside camera behind the H-gate saloon
    SaloonSeat,    ///< from the saloon's driving seat, with the mirrors
    SaloonLeft,    ///< the seat view turned to the left, with the mirrors
    LorryOut,      ///< the outside camera behind the lorry
    LorrySeat,     ///< from the lorry's seat, with the mirrors
    SaloonFinish,  ///< the finish orbit round the saloon
    LeftMirror,    ///< the saloon's left mirror picture over the whole screen
    RightMirror,   ///< the saloon's right mirror picture over the whole screen
};

void buildCarsScene(scene::Scene& scene, CarsView view);

}  // namespace vesk::content
