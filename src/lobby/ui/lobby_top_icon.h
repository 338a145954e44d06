#pragma once
/// A tappable icon with a caption in the top bar of the lobby's main screen and lesson list: the city and the
/// vehicle choice. It can pulse once to draw the eye, as after the licence chooser has flown into it.

#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

class Label;

class LobbyTopIcon : public ElementBase {
public:
    static constexpr const char* kRootUss = "TopIcon";
    static constexpr const char* kIconUss = "TopIcon__Icon";
    static constexpr const char* kTextUss = "TopIcon__Text";
    static constexpr const char* kEnlargedUss = "TopIcon_enalrged";
    static constexpr float kPulseSeconds = 0.2f;

    LobbyTopIcon();

    void SetLabel(std::string text);
    std::string_view caption() const;
    /// Adds the enlarged look for a moment of game time; the style sheet's transition makes the pulse.
    void EnlargeAnimation();

    /// Called on a click when set; the lobby screens listen to the element's own events instead.
    std::function<void()> clickCallback;

    Element& icon() const { return *icon_; }

private:
    Element* icon_;
    Label* label_;
    Connection click_;
};

}  // namespace vesk::ui
