/*
 * Helpers for showing elements, sizing, late style sheets and turning panel positions, whose y
 * grows downwards, into screen positions, whose y grows upwards. `PanelHelper` keeps its
 * conversion factors for one frame and recomputes them on the first request of the next.
 */
#include "foundation/windows/ui_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/runtime/display.h"
#include "foundation/base/coroutine_agent.h"

namespace vesk {

void UIUtils::Show(ui::Element* element, bool show) {
    if (!element) return;
    element->setStyle(ui::StyleProperty::Display,
                      ui::StyleValue(static_cast<int>(show ? ui::Display::Flex : ui::Display::None)));
}

// Reads the inline style alone, so an element whose display was never set inline counts as not
// shown.
bool UIUtils::IsShow(const ui::Element* element) {
    if (!element) return false;
    auto value = element->inlineStyle(ui::StyleProperty::Display);
    if (!value) return false;
    auto* display = std::get_if<int>(&*value);
    return display && *display == static_cast<int>(ui::Display::Flex);
}

// Blends the two scales linearly; both reference sides must be nonzero. Screen 1920x1080 with
// reference 960x1080 has scales 2 and 1, so match 0.5 gives 1.5 and a size of 1280x720.
Vec2 UIUtils::GetMatchedSize(Vec2 screen, Vec2 refSize, float match) {
    float t = std::clamp(match, 0.0f, 1.0f);
    float scale = glm::mix(screen.x / refSize.x, screen.y / refSize.y, t);
    return screen / scale;
}

ui::Panel* UIUtils::GetPanel(const ui::Element* element) {
    if (!element) return nullptr;
    while (element->parent()) element = element->parent();
    return element->panel();
}

// With a 1920x1080 screen and a 960x540 panel, (100, 100) becomes (200, 880).
Vec2 UIUtils::GetScreenPos(const ui::Panel& panel, Vec2 uiPos) {
    Vec2 screen = panel.screenSize();
    Vec2 corner = panel.toPanel(screen);
    return {uiPos.x * screen.x / corner.x, screen.y - uiPos.y * screen.y / corner.y};
}

void UIUtils::AddStyleSheet(ui::Element* element, std::string_view path) {
    if (!element || path.empty()) return;
    auto* agent = base::CoroutineAgent::Instance();
    if (!agent) return;
    // The element may die and the path's buffer may go during the wait, hence the handle and the
    // string copy. They are parameters, not captures, because the coroutine outlives the lambda
    // object.
    agent->StartCoroutine([](Handle<ui::Element> target, std::string file) -> Task<> {
        co_await NextFrame();
        auto* display = Display::main();
        auto* e = target.get();
        if (!display || !e) co_return;
        try {
            if (auto sheet = display->loader().styleSheet(file)) e->addStyleSheet(std::move(sheet));
        } catch (const std::exception& error) {
            log::error("{}", error.what());
        }
    }(Handle<ui::Element>(element), std::string(path)));
}

void PanelHelper::updateCache() {
    cacheFrame_ = Clock::main().frame();
    Vec2 screen = panel_->screenSize();
    Vec2 p0 = screenToPanel({0, 0}), p1 = screenToPanel(screen);
    screenHeight_ = screen.y;
    panelScreenMin_ = p0;
    scalingRatio_ = {screen.x / (p1.x - p0.x), screen.y / (p1.y - p0.y)};
}

Vec2 PanelHelper::panelToScreen(Vec2 v) {
    if (cacheFrame_ != Clock::main().frame()) updateCache();
    return {(v.x - panelScreenMin_.x) * scalingRatio_.x, screenHeight_ - (v.y - panelScreenMin_.y) * scalingRatio_.y};
}

render::Rect PanelHelper::panelToScreen(const render::Rect& r) {
    // The y flip swaps top and bottom, so the corners are put back in order to keep the size
    // positive.
    Vec2 a = panelToScreen(Vec2(r.x, r.y)), b = panelToScreen(Vec2(r.x + r.width, r.y + r.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vec2 PanelHelper::getScalingRatio() {
    if (cacheFrame_ != Clock::main().frame()) updateCache();
    return scalingRatio_;
}

}  // namespace vesk
