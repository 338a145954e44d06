#pragma once
/// The element: a box in a document's tree, styled by the document's sheets and its own inline style, laid out by
/// flex rules, painted into the UI draw list and receiving pointer events. A tree owns its elements; everyone else
/// keeps a `Handle<Element>`. `destroy` takes an element out of the tree at once and deletes it at the end of the
/// frame, so a handler may destroy its own element.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/render/draw_list.h"
#include "engine/ui/animation/schedule.h"
#include "engine/ui/events/input.h"
#include "engine/ui/events/pointer_event.h"
#include "engine/ui/style/computed_style.h"
#include "engine/ui/style/style_sheet.h"

namespace vesk::ui {

class Panel;
class Document;
class Painter;

/// Whether the element itself takes pointers; its children decide for themselves.
enum class PickingMode : std::uint8_t { Position, Ignore };

/// A size measured for one set of layout constraints, kept during one layout pass.
struct MeasuredSize {
    std::array<std::optional<float>, 6> constraint;
    Vec2 size;
};

/// Boxes from the last layout, in panel units, relative to the parent's border box.
struct LayoutBoxes {
    render::Rect rect;                                   ///< border box
    std::array<float, 4> margin{}, padding{}, border{};  ///< left, top, right, bottom
};

/// A running style transition of one property.
struct Transition {
    StyleProperty property;
    StyleValue from, to;
    double startMs = 0;  ///< after the delay
    double durationMs = 0;
    TimingFunction easing = TimingFunction::Ease;
};

class Element : public Trackable {
public:
    explicit Element(std::string typeName = "Element");
    ~Element() override;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& typeName() const { return typeName_; }
    const std::string& name() const { return name_; }
    void setName(std::string name);

    // Classes and states, which selectors match.
    const std::vector<std::string>& classes() const { return classes_; }
    bool hasClass(std::string_view c) const;
    void addClass(std::string_view c);
    void removeClass(std::string_view c);
    void enableClass(std::string_view c, bool on);
    void toggleClass(std::string_view c) { enableClass(c, !hasClass(c)); }
    PseudoState pseudoStates() const { return states_; }
    void setPseudoState(PseudoState s, bool on);
    void setEnabled(bool enabled) { setPseudoState(PseudoState::Disabled, !enabled); }
    /// False when it or an ancestor is disabled.
    bool enabledInHierarchy() const;
    void setChecked(bool checked) { setPseudoState(PseudoState::Checked, checked); }

    // The tree.
    Element* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Element& child(std::size_t i) const { return *children_[i]; }
    Element& add(std::unique_ptr<Element> child);
    Element& insert(std::size_t index, std::unique_ptr<Element> child);
    template <class T = Element, class... A>
    T& make(A&&... args) {
        auto e = std::make_unique<T>(std::forward<A>(args)...);
        auto& ref = *e;
        add(std::move(e));
        return ref;
    }
    /// Takes the element out of its parent and hands it over, for moving it elsewhere.
    std::unique_ptr<Element> removeFromParent();
    /// Takes the element out of its tree now and deletes it at the end of the frame.
    void destroy();
    /// Destroys every child.
    void clear();
    std::optional<std::size_t> indexInParent() const;
    bool contains(const Element& other) const;  ///< itself or a descendant

    Panel* panel() const { return panel_; }
    Document* document() const;

    // Look-up in the subtree, depth first, first match, without the element itself.
    Element* find(std::string_view name) const;
    Element* findByTypeName(std::string_view typeName) const;
    template <class T>
    T* findByType() const {
        return static_cast<T*>(findFirst([](const Element& e) { return dynamic_cast<const T*>(&e) != nullptr; }));
    }
    Element* findFirst(const std::function<bool(const Element&)>& test) const;
    void forEachDescendant(const std::function<void(Element&)>& visit) const;

    // Inline style: overrides the sheets until cleared.
    /// Sets a property from its sheet text; a shorthand sets its longhands. Throws `StyleError` on a bad value.
    void setStyle(std::string_view property, std::string_view value);
    void setStyle(StyleProperty p, Length value);
    void setStyle(StyleProperty p, float value);
    void setStyle(StyleProperty p, Colour value);
    void setStyle(StyleProperty p, StyleValue value);
    /// The inline value as set, or nullopt when the sheet decides.
    std::optional<StyleValue> inlineStyle(StyleProperty p) const;
    void clearStyle(StyleProperty p);
    void clearInlineStyle();

    /// Sheets of this element style it and its subtree, after the document's sheets.
    void addStyleSheet(std::shared_ptr<const StyleSheet> sheet);
    void removeStyleSheet(const StyleSheet& sheet);
    const std::vector<std::shared_ptr<const StyleSheet>>& styleSheets() const { return sheets_; }

    /// A picture from code (a loaded or rendered texture) in place of the sheet's background image, drawn with the
    /// same size mode and tint; an empty reference gives the sheet's back.
    void setBackgroundTexture(render::TextureRef texture) { backgroundTexture_ = texture; }
    render::TextureRef backgroundTexture() const { return backgroundTexture_; }

    /// The style as shown now, transitions included.
    const ComputedStyle& style() const { return shown_; }
    /// Where the style is going, without transitions.
    const ComputedStyle& targetStyle() const { return target_; }
    const std::string* customProperty(std::string_view name) const { return target_.customValue(name); }
    std::optional<Colour> customColour(std::string_view name) const;
    std::optional<float> customNumber(std::string_view name) const;

    /// After styles are resolved, when the element's custom properties come or change.
    Signal<> customStyleResolved;
    /// Once for each property whose transition ran to its end.
    Signal<StyleProperty> transitionEnded;

    // Layout.
    const LayoutBoxes& boxes() const { return boxes_; }
    /// The border box relative to the parent, before transforms.
    render::Rect layout() const { return boxes_.rect; }
    /// The padding box's inside, without padding and border, relative to this element.
    render::Rect contentRect() const;
    /// The border box on the panel after every transform, as an axis-aligned bound.
    render::Rect worldBound() const;
    /// From this element's own box (before its transforms) to panel units, and back.
    Vec2 localToWorld(Vec2 local) const;
    Vec2 worldToLocal(Vec2 world) const;
    /// 2D affine transform from this element's box to the panel, as a 3x3 matrix.
    glm::mat3 worldMatrix() const;
    /// From this element's box to its parent's: position, then translate, rotate and scale about the origin.
    glm::mat3 localMatrix() const;
    /// After layout, when the border box moved or changed size; children hear it before their parents.
    Signal<const render::Rect& /*old*/, const render::Rect& /*new*/> geometryChanged;

    /// Display is not none here and in every ancestor.
    bool displayedInHierarchy() const;
    /// Displayed and not hidden.
    bool visibleInHierarchy() const;
    PickingMode pickingMode() const { return picking_; }
    void setPickingMode(PickingMode m) { picking_ = m; }

    // Events.
    using PointerHandler = std::function<void(PointerEvent&)>;
    [[nodiscard]] Connection on(PointerEventType type, PointerHandler handler, Phase phase = Phase::BubbleUp);
    /// Sends this pointer's events to this element until released, wherever the pointer goes.
    void capturePointer(int pointerId);
    void releasePointer(int pointerId);
    bool hasPointerCapture(int pointerId) const;
    void focus();
    void blur();
    bool focused() const;
    Signal<const KeyInput&> keyDown;
    Signal<const TextInput&> textInput;
    Signal<const CompositionInput&> composition;
    Signal<> attached;
    Signal<> detached;

    // Timed work that ends with the element; it runs while the element is on a panel.
    /// Runs `work` after `delayMs`, then every `intervalMs` when that is positive.
    Handle<ScheduledItem> schedule(std::function<void()> work, double delayMs, double intervalMs = 0);
    /// Animates a value from `from` to `to` over `durationMs`, calling `apply` each frame.
    template <class T>
    Handle<ValueAnimation> animate(T from, T to, double durationMs, std::function<void(const T&)> apply,
                                   TimingFunction easing = TimingFunction::OutQuad) {
        return startAnimation(durationMs, easing,
                              [from, to, apply = std::move(apply)](float t) { apply(blendValue(from, to, t)); });
    }

    // For subclasses.
    /// The size of the element's own content (text, an image) when it has any, for a given width limit.
    virtual std::optional<Vec2> measureContent(float maxWidth) const;
    /// Paints content over the background and border, in the element's own box.
    virtual void paintContent(Painter& painter) const;
    /// Takes an attribute from a layout document; false when the name is not known.
    virtual bool setAttribute(std::string_view name, std::string_view value);
    /// The element's text, for those that show one.
    virtual std::string_view text() const { return {}; }

    /// Marks layout out of date (content size changed).
    void markLayoutDirty();
    /// Marks the style of this subtree out of date.
    void markStyleDirty();

private:
    /// Whether a new value of `p` can go straight into the resolved style: a pose (rotation, offset, scale) of an
    /// element whose style is up to date and that has no transition of it.
    bool poseOnly(StyleProperty p) const;

    friend class Panel;
    friend class Document;
    friend struct ElementAccess;

    Handle<ValueAnimation> startAnimation(double durationMs, TimingFunction easing, std::function<void(float)> step);
    static float blendValue(float a, float b, float t) { return a + (b - a) * t; }
    static Vec2 blendValue(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec3 blendValue(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Colour blendValue(const Colour& a, const Colour& b, float t) { return std::get<Colour>(blend(a, b, t)); }
    void setPanel(Panel* panel);
    void attachedToPanel();
    void detachingFromPanel();

    std::string typeName_;
    std::string name_;
    std::vector<std::string> classes_;
    PseudoState states_ = PseudoState::None;
    PickingMode picking_ = PickingMode::Position;

    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    Panel* panel_ = nullptr;
    Document* ownerDocument_ = nullptr;  ///< set on a document's root only
    bool destroyed_ = false;

    std::vector<Declaration> inline_;
    std::vector<std::shared_ptr<const StyleSheet>> sheets_;
    render::TextureRef backgroundTexture_;
    ComputedStyle target_, shown_;
    bool resolvedOnce_ = false;
    bool styleDirty_ = true;
    bool layoutDirty_ = true;
    std::vector<Transition> transitions_;
    std::uint64_t inherits_ = 0;  ///< one bit a property: taken from the parent, not declared here

    LayoutBoxes boxes_;
    std::vector<MeasuredSize> measured_;
    render::Rect lastGeometry_{};  ///< the box the last geometry event told
    bool geometryToldOnce_ = false;

    std::array<std::array<Signal<PointerEvent&>, 2>, static_cast<std::size_t>(PointerEventType::Count)> handlers_;

    std::vector<std::unique_ptr<ScheduledItem>> scheduled_;
    std::vector<std::unique_ptr<ValueAnimation>> animations_;
    bool timedTracked_ = false;
};

}  // namespace vesk::ui
