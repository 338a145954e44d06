#pragma once
/// Small helpers that every screen uses: showing and hiding an element by its display style, and the logical size of
/// a panel that scales with the screen.

#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/element.h"
#include "engine/ui/panel.h"
#include "foundation/base/singleton.h"

namespace vesk {

struct UIUtils {
    /// Display flex when `show`, none otherwise; a missing element is ignored.
    static void Show(ui::Element* element, bool show);
    /// Whether the element's own inline display is flex; an element shown only by its style sheet reads false.
    static bool IsShow(const ui::Element* element);
    /// The logical size of a panel scaled from `refSize` on a screen of `screen` pixels; `match` 0 follows the
    /// width, 1 the height.
    static Vec2 GetMatchedSize(Vec2 screen, Vec2 refSize, float match);
    /// The panel of the element's topmost ancestor; null for a missing or detached element.
    static ui::Panel* GetPanel(const ui::Element* element);
    /// A panel position in screen pixels with the origin at the bottom left.
    static Vec2 GetScreenPos(const ui::Panel& panel, Vec2 uiPos);
    /// Loads a packaged style sheet in a later frame and adds it to the element, if both are still there.
    static void AddStyleSheet(ui::Element* element, std::string_view path);
    /// A new element of type T under `newParent`, placed absolutely where `element` is on screen: its translation is
    /// the point of `newParent`'s space over `element`'s own origin, so the clone covers the original.
    template <class T>
    static T& CloneTo(const ui::Element& element, ui::Element& newParent) {
        auto clone = std::make_unique<T>();
        clone->setStyle("position", "absolute");
        Vec2 at = newParent.worldToLocal(element.localToWorld(Vec2(0, 0)));
        clone->setStyle(ui::StyleProperty::Translate,
                        ui::StyleValue(ui::LengthPair{ui::Length::px(at.x), ui::Length::px(at.y)}));
        T& ref = *clone;
        newParent.add(std::move(clone));
        return ref;
    }
};

/// Where the lobby's window manager keeps the panel settings of its screens.
struct PanelSettingInstance : base::Singleton<PanelSettingInstance> {
    ui::PanelSettings panelSettings;
};

/// Conversions between panel positions and screen pixels (origin bottom left) for one panel, computed once a frame.
class PanelHelper {
public:
    explicit PanelHelper(const ui::Panel& panel) : panel_(&panel) {}

    Vec2 screenToPanel(Vec2 screen) const { return panel_->toPanel(screen); }
    Vec2 panelToScreen(Vec2 v);
    render::Rect panelToScreen(const render::Rect& r);
    Vec2 getScalingRatio();
    /// How much the panel's scale follows the height: the settings' match.
    float getScaleWeight() const { return panel_->settings().match; }

private:
    void updateCache();

    const ui::Panel* panel_;
    Vec2 scalingRatio_{1, 1};
    std::uint64_t cacheFrame_ = ~std::uint64_t{0};
    float screenHeight_ = 0;
    Vec2 panelScreenMin_{0, 0};
};

}  // namespace vesk
