#include "content/lightsim/theory_scene.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/runtime/ui_document_view.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/document.h"
#include "engine/ui/panel.h"
#include "foundation/loading/loading.h"
#include "lightsim/theory/k1k4_view.h"

namespace vesk::content {

namespace {

constexpr float kPortraitWidth = 1080;  // units, the screen's own
constexpr float kPortraitHeight = 1920;

/// Keeps the portrait screen whole in the window: at its own size on a portrait screen, scaled to the height and
/// centred on a landscape one.
class PortraitFrame : public scene::Component {
protected:
    void start() override { Loading::Hide(); }
    void update() override {
        auto* view = object().getComponent<UiDocumentView>();
        auto* doc = view ? view->document() : nullptr;
        auto* panel = doc ? doc->panel() : nullptr;
        auto* root = doc ? doc->root().findByType<lightsim::k1k4::K1K4View>() : nullptr;
        if (!panel || !root) return;
        const Vec2 size = panel->size();
        const float scale = std::min({1.0f, size.x / kPortraitWidth, size.y / kPortraitHeight});
        if (scale == scale_ && size == size_) return;
        scale_ = scale;
        size_ = size;
        root->setStyle("scale", fmt::format("{}", scale));
        root->setStyle("left", fmt::format("{}px", (size.x - kPortraitWidth * scale) / 2));
    }

private:
    float scale_ = 0;
    Vec2 size_{0};
};

}  // namespace

void buildTheoryScene(scene::Scene& scene) {
    auto& screen = scene.addRoot("TheoryScreen");
    screen.addComponent<UiDocumentView>("ui/lightsim/theory.xml", "Theory");
    screen.addComponent<PortraitFrame>();
}

}  // namespace vesk::content
