#pragma once
/// The panel: the screen's UI. It holds documents in sorting order, scales the 1920 x 1080 reference to the screen,
/// turns the input feed into element events, and each frame runs timed work, styles, transitions and layout
/// (repeating layout until the geometry handlers stop changing it), then paints into a draw list.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/draw_list.h"
#include "engine/ui/document.h"
#include "engine/ui/events/input.h"
#include "engine/ui/image_source.h"
#include "engine/ui/style/style_resolver.h"
#include "engine/ui/text_engine.h"

namespace vesk::ui {

struct PanelSettings {
    Vec2 referenceSize{1920, 1080};  ///< panel units
    float match = 0.5f;              ///< 0 scales by width, 1 by height, between them a geometric mix
    float clickMovementLimit = 20;   ///< panel units a pointer may travel between down and up for a click
};

class Panel {
public:
    explicit Panel(PanelSettings settings = {});
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    const PanelSettings& settings() const { return settings_; }
    /// Screen pixels to panel units: the panel keeps the reference's scale, mixed by `match`.
    void setScreenSize(Vec2 pixels);
    Vec2 screenSize() const { return screen_; }
    float scale() const { return scale_; }
    Vec2 size() const { return screen_ / scale_; }

    Document& addDocument(std::unique_ptr<Document> document);
    Document& createDocument(std::string name, int sortingOrder = 0);
    /// From the lowest sorting order to the highest, as drawn.
    const std::vector<std::unique_ptr<Document>>& documents() const { return documents_; }
    Document* findDocument(std::string_view name) const;

    void setTextEngine(TextEngine* engine) { text_ = engine; }
    TextEngine* textEngine() const { return text_; }
    void setImageSource(ImageSource* source) { images_ = source; }
    ImageSource* imageSource() const { return images_; }

    /// Handles one event of the input feed at once.
    void handle(const InputEvent& event);
    /// Advances panel time and brings styles, transitions and layout up to date.
    void update(double deltaSeconds);
    /// Styles and layout only, without advancing time.
    void refresh() { update(0); }
    void paint(render::UiDrawList& list) const;
    /// Deletes what was destroyed during the frame.
    void endFrame();

    double timeMs() const { return nowMs_; }

    /// The element that takes a pointer at this point, from the top document down; null for none.
    Element* pick(Vec2 panelPoint) const;
    Vec2 toPanel(Vec2 screenPixels) const { return screenPixels / scale_; }
    Vec2 toScreen(Vec2 panelPoint) const { return panelPoint * scale_; }

    void capturePointer(int pointerId, Element& element);
    void releasePointer(int pointerId, const Element* element = nullptr);
    Element* capturingElement(int pointerId) const;
    /// Ends a pointer's gesture: its capturing element gets a cancel event and no click follows.
    void cancelPointer(int pointerId);
    void cancelAllPointers();
    /// Keeps the pointer's gesture but lets no click follow (a scroll view that starts dragging); what was pressed
    /// loses its :active state.
    void cancelClick(int pointerId);

    Element* focusedElement() const { return focus_.get(); }
    void setFocus(Element* element);

    /// The element that now takes keys and text, or null; the app starts the keyboard and input method for it.
    Signal<Element*> focusChanged;
    Signal<const KeyInput&> keyDown;
    Signal<const KeyInput&> keyUp;
    /// Once a press of Escape (the phone's Back), not for its repeats.
    Signal<> escapePressed;

private:
    friend class Element;
    friend class Document;
    struct Pointer;

    void sortDocuments();
    void handlePointer(const PointerInput& input);
    void dispatch(PointerEvent& event, Element& target);
    void sendTo(Element& target, PointerEventType type, const Pointer& pointer, int pointerId, Vec2 delta);
    void elementDetaching(Element& element);
    void resolveStyles();
    void resolveAttached(Element& element);
    void takeResolution(StyleResolution& resolution);
    void advanceTransitions();
    void runTimedWork();
    void layoutPass();
    void checkCaptures();
    void updateStates();
    void followMouse();
    void track(Element& element) { timed_.emplace_back(&element); }

    PanelSettings settings_;
    Vec2 screen_;
    float scale_ = 1;
    std::vector<std::unique_ptr<Document>> documents_;
    TextEngine* text_ = nullptr;
    ImageSource* images_ = nullptr;
    double nowMs_ = 0;
    bool styleDirty_ = true;
    bool layoutDirty_ = true;
    bool escapeHeld_ = false;

    std::map<int, std::unique_ptr<Pointer>> pointers_;
    Handle<Element> focus_;
    std::vector<Handle<Element>> timed_;  ///< elements with scheduled work or animations
    std::vector<Handle<Element>> transitioning_;
    std::vector<Handle<Element>> hovered_, active_;
    std::vector<Handle<Element>> customChanged_;  ///< to hear customStyleResolved after this pass
};

/// Deletes elements and documents destroyed since the last call; the panel's `endFrame` calls it.
void deleteDestroyed();

}  // namespace vesk::ui
