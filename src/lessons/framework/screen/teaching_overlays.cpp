/*
 * Holds small widgets laid over a running lesson: a start notice with a "don't show" box, a
 * caption, a playback speed picker, a pulsing warning and a countdown. Most children are kept
 * through Handles and checked before use, so a late call after a child is gone does nothing. Taps
 * leave through callback slots, which the Release methods of the tappable widgets clear. In the
 * speed picker a SpeedItem's tap goes to PlaySpeedView, which updates the PersistBtn and reports
 * the new speed.
 */
#include "lessons/framework/screen/teaching_overlays.h"

#include <fmt/format.h>

#include "engine/animation/ease.h"
#include "foundation/settings/local_data.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

using ui::StyleProperty;

// --- EduBeginTip ---

EduBeginTip::EduBeginTip() : ElementBase(true, true, "EduBeginTip") {
    addClass(RootUSS);
    auto& container = make<ui::Element>();
    container.setName("Container");
    container.addClass(ContainerUSS);
    auto& label = container.make<ui::Label>(std::string(kMainText));
    label.setName("Label");
    label.addClass(LabelUSS);
    auto& check = container.make<ui::CheckBox>(std::string(kToggleText));
    check.setName("Check");
    check.addClass(ToggleUSS);
    // The stored setting is loaded before valueChanged is connected below, so showing it does not
    // write it back.
    check.setValue(LocalData::Instance().EduStartTipDisabled(), false);
    toggle_ = Handle<ui::CheckBox>(&check);
    // The box's own taps toggle it and go no further.
    toggleClick_ = check.on(ui::PointerEventType::Click, [](ui::PointerEvent& e) { e.stopPropagation(); });
    // Every change is stored, so that unticking brings the notice back.
    changed_ = check.valueChanged.connect([](bool on) { LocalData::Instance().SetEduStartTipDisabled(on); });
}

void EduBeginTip::Release() {
    clickCallback = nullptr;
    changed_.disconnect();
    toggleClick_.disconnect();
}

void EduBeginTip::OnClicked(ui::PointerEvent& e) {
    // Taps on the check box or anything inside it don't count as a tap on the notice; an event
    // without a target does.
    if (auto* box = toggle_.get(); box && e.target && box->contains(*e.target)) return;
    invokeSlot(clickCallback);
}

// --- EducationTextView ---

EducationTextView::EducationTextView() : Element("EducationTextView") {
    addClass(RootUSS);
    setPickingMode(ui::PickingMode::Ignore);
    auto& label = make<ui::Label>();
    label.setName("Text");
    label.addClass(LabelUSS);
    label.setPickingMode(ui::PickingMode::Ignore);
    label_ = Handle<ui::Label>(&label);
}

// Turns the two characters backslash and n into one line break, so lesson texts can carry breaks
// in a single line: a, backslash, n, b becomes three characters. A backslash at the very end or
// before another character is kept as it is.
void EducationTextView::SetText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            shown += '\n';
            // Skips the n, which belongs to the break just written.
            ++i;
        } else {
            shown += text[i];
        }
    }
    if (auto* l = label_.get()) l->setText(std::move(shown));
}

void EducationTextView::SetAlpha(float alpha) {
    auto* l = label_.get();
    if (!l) return;
    // Starts from the colour now in effect and replaces its alpha alone, so the text keeps its
    // hue.
    ui::Colour c = l->style().colour(StyleProperty::Color);
    c.a = alpha;
    l->setStyle(StyleProperty::Color, c);
}

// --- PersistBtn and SpeedItem ---

PersistBtn::PersistBtn() : ElementBase(true, true, "PersistBtn") {
    addClass(RootUSS);
    // Shows the second choice until SetSpeed is called, so kChoices needs at least two entries.
    auto& label = make<ui::Label>(std::string(PlaySpeedView::kChoices[1].text));
    label.setName("label");
    label.addClass(LabelUSS);
    label_ = Handle<ui::Label>(&label);
}

// The number is ignored; the button shows just the text.
void PersistBtn::SetSpeed(float, std::string speedStr) {
    if (auto* l = label_.get()) l->setText(std::move(speedStr));
}

void PersistBtn::Release() {
    clickCallback = nullptr;
    label_.reset();
}

void PersistBtn::OnClicked(ui::PointerEvent&) {
    invokeSlot(clickCallback);
}

SpeedItem::SpeedItem(float speed, std::string speedStr)
    : ElementBase(true, true, "SpeedItem"), speed_(speed), speedStr_(std::move(speedStr)) {
    addClass(RootUSS);
    auto& label = make<ui::Label>(speedStr_);
    label.addClass(LabelUSS);
}

void SpeedItem::SetSelected(bool selected) {
    enableClass(RootSelectedUSS, selected);
}

void SpeedItem::Release() {
    clickCallback = nullptr;
}

void SpeedItem::OnClicked(ui::PointerEvent&) {
    invokeSlot(clickCallback, speed_, speedStr_);
}

// --- PlaySpeedView ---

PlaySpeedView::PlaySpeedView() : ElementBase(true, true, "PlaySpeedView") {
    addClass(RootUSS);
    auto& button = make<PersistBtn>();
    button.setName("PersistBtn");
    persistBtn_ = Handle<PersistBtn>(&button);
    button.clickCallback = [this] { ShowPopup(); };
}

// Returns the entries still alive, in the order of kChoices; handles whose element is gone are
// skipped.
std::vector<SpeedItem*> PlaySpeedView::items() const {
    std::vector<SpeedItem*> out;
    for (const auto& item : items_)
        if (auto* i = item.get()) out.push_back(i);
    return out;
}

void PlaySpeedView::ShowPopup() {
    // The list is built at the first opening and afterwards shown and hidden. Once the handle is
    // empty, the next opening would build a new one.
    if (!popupContent_) {
        auto& content = make<ui::Element>();
        content.setName("PopupContent");
        content.addClass(PopupContentUSS);
        popupContent_ = Handle<ui::Element>(&content);
        for (const auto& choice : kChoices) {
            auto& item = content.make<SpeedItem>(choice.speed, std::string(choice.text));
            item.clickCallback = [this](float speed, const std::string& text) { PopupItemClicked(speed, text); };
            items_.emplace_back(&item);
        }
    }
    // Marks are renewed at each opening, since a pick changes curSpeed_ without touching them. The
    // exact float comparison holds after a pick because curSpeed_ is then a copy of an entry's own
    // speed.
    for (auto* item : items()) item->SetSelected(item->speed() == curSpeed_);
    controls::show(*popupContent_, true);
    if (auto* b = persistBtn_.get()) controls::show(*b, false);
}

void PlaySpeedView::HidePopup() {
    // Hides the list alone; bringing the button back is left to PopupItemClicked.
    if (auto* content = popupContent_.get()) controls::show(*content, false);
}

void PlaySpeedView::PopupItemClicked(float speed, const std::string& speedStr) {
    // Picking the current speed again just closes the list, with no report to the listener.
    if (speed != curSpeed_) {
        curSpeed_ = speed;
        invokeSlot(speedChangeCallback, speed);
        // The handle is looked up again after the callback, because a listener that calls Release
        // empties it.
        if (auto* b = persistBtn_.get()) b->SetSpeed(speed, speedStr);
    }
    HidePopup();
    if (auto* b = persistBtn_.get()) controls::show(*b, true);
}

void PlaySpeedView::Release() {
    speedChangeCallback = nullptr;
    if (auto* b = persistBtn_.get()) b->Release();
    persistBtn_.reset();
    // Entries are released while items_ still holds them; clearing it first would leave their
    // callbacks set.
    for (auto* item : items()) item->Release();
    items_.clear();
    popupContent_.reset();
}

// --- AttentionTextView ---

AttentionTextView::AttentionTextView() : Element("AttentionTextView") {
    layout_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) { firstLayout(); });
}

// The label comes from the layout document and can't be found in the constructor. Text, colour and
// visibility set earlier are caught up here; with no text set, the label keeps what the document
// gave it.
void AttentionTextView::firstLayout() {
    layout_.disconnect();
    // A missing "Label", or one of another type, gives an empty handle, and the text and pulse
    // code then do nothing.
    label_ = Handle<ui::Label>(dynamic_cast<ui::Label*>(find("Label")));
    if (!text_.empty()) SetTextAndColor(text_, color_);
    if (visible() && !pulsing()) startPulse();
}

void AttentionTextView::SetTextAndColor(std::string text, ui::Colour color) {
    text_ = std::move(text);
    color_ = color;
    if (auto* l = label_.get()) {
        l->setText(text_);
        l->setStyle(StyleProperty::Color, color_);
    }
}

bool AttentionTextView::visible() const {
    return controls::shown(*this);
}

// Before the first layout startPulse finds no label and returns, so firstLayout starts the pulse
// for a view already shown.
void AttentionTextView::visible(bool shown) {
    if (shown)
        startPulse();
    else
        stopPulse();
    controls::show(*this, shown);
}

void AttentionTextView::startPulse() {
    // Ends the running tween first, so two never drive the same scale.
    stopPulse();
    auto* l = label_.get();
    if (!l) return;
    Handle<ui::Label> label(l);
    // The tween goes from the label's current scale to kPulseScale and back without end. Both
    // lambdas hold a Handle rather than a pointer, so a step after the label is gone reads 1 and
    // writes nothing.
    tweener_ = Handle<animation::Tween>(&animation::Tweens::main()
                                             .to<float>([label] { return label ? controls::scaleOf(*label) : 1.0f; },
                                                        [label](float s) {
                                                            if (auto* target = label.get())
                                                                controls::setScale(*target, s);
                                                        },
                                                        kPulseScale, kPulseSeconds)
                                             .setEase(animation::Ease::InOutSine)
                                             .setLoops(animation::kEndlessLoops, animation::LoopType::Yoyo)
                                             .setOwner(Handle<Trackable>(l)));
}

void AttentionTextView::stopPulse() {
    // An endless tween never finishes by itself, so dropping the handle without the kill would
    // leave it running.
    if (auto* t = tweener_.get()) t->kill();
    tweener_.reset();
}

void AttentionTextView::Release() {
    stopPulse();
}

// --- CountDownView ---

CountDownView::CountDownView() : Element("CountDownView") {
    addClass(RootUSS);
    auto& label = make<ui::Label>();
    label.setName("Text");
    label.addClass(LabelUSS);
    label_ = Handle<ui::Label>(&label);
}

void CountDownView::SetTime(int seconds) {
    // Repeated calls within the same second return here, so the text is formatted only when the
    // number changes: 5, 5, 4 sets it for the first 5 and for the 4.
    if (seconds == preTime_) return;
    preTime_ = seconds;
    if (auto* l = label_.get()) l->setText(fmt::format("倒计时:{}s", seconds));
}

bool CountDownView::visible() const {
    return controls::shown(*this);
}

void CountDownView::visible(bool shown) {
    controls::show(*this, shown);
}

}  // namespace vesk
