#pragma once
/// The developer page of the Subject 3 exam-site window, which no element of the lobby opens: the lobby with the
/// window of the sample city's road sites in front, the download popup behind a site's tile.

#include "engine/scene/scene.h"

namespace vesk::content {

void buildSiteSelectScene(scene::Scene& scene);

}  // namespace vesk::content
