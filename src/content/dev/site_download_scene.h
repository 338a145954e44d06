#pragma once
/// The developer page of a Subject 3 exam site's download, which the lobby does not open: the device check and
/// download popup for a sample site, against the maker's web site of the settings (the sample content on the
/// machine when none is set).

#include "engine/scene/scene.h"

namespace vesk::content {

void buildSiteDownloadScene(scene::Scene& scene);

}  // namespace vesk::content
