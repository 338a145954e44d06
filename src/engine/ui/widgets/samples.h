#pragma once
/// Filled-in widgets for the developer screen that shows one of each: a gauge face of plain triangles, the wheel's
/// turn marks as paths, and a list of the yard items. Each fills itself, so a layout document can place it by its
/// type name (SampleGauge, SampleTurnMarks, SampleList).

#include "engine/ui/layout_document.h"
#include "engine/ui/widgets/list_view.h"
#include "engine/ui/widgets/mesh_element.h"
#include "engine/ui/widgets/path_painter.h"

namespace vesk::ui {

/// A speed gauge's face: a dark disc, a coloured band over its upper part and a needle at 40 %.
class SampleGauge : public MeshElement {
public:
    SampleGauge();

private:
    Connection geometry_;
};

/// A steering wheel's ring with the turn marks at the top and a pointing arc.
class SampleTurnMarks : public PathPainter {
public:
    SampleTurnMarks();
};

/// The yard items as rows of a fixed height.
class SampleList : public ListView {
public:
    SampleList();
};

void registerWidgetSamples(ElementFactory& factory = ElementFactory::main());

}  // namespace vesk::ui
