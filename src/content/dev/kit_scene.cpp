/*
 * Puts a page of UI elements in front of the developer ground and gives its buttons something to
 * do. KitPage looks the elements up by name once, in start, and sets a starting state or a
 * callback on those it finds; from then on the page runs on callbacks alone. The chip row and the
 * fade element are kept as handles, because later clicks and the transition's end reach for them
 * again. The sprite taken in start is given back in onDestroy.
 */
#include "content/dev/kit_scene.h"

#include "content/dev/engine_scene.h"

#include <fmt/format.h>

#include "engine/runtime/ui_document_view.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/font_library.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/widgets/label.h"
#include "foundation/loading/loading.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/ui/plain_elements.h"
#include "foundation/ui/popups.h"
#include "foundation/ui/selectors.h"

namespace vesk::content {

namespace {

using namespace ui;

constexpr const char* kFadeInOut = "TransitionStyleBlackFade_InOut";
// Spacing of the first three chips, which are scheduled with delays of 0, 200 and 400 ms.
constexpr double kChipIntervalMs = 200;

/// Wires the page's buttons once its document is open.
class KitPage : public scene::Component {
protected:
    void start() override {
        // A scene takes the loading screen away itself once it stands.
        Loading::Hide();
        auto* view = object().getComponent<UiDocumentView>();
        auto* doc = view ? view->document() : nullptr;
        // There is no second attempt: if the document is not open when start runs, the page stays
        // without its wiring.
        if (!doc) return;
        Element& root = doc->root();
        // Gives null both for a missing name and for an element of another type, so a page without
        // one of them just loses that piece. The type is a template argument of the lambda, hence
        // the spelled-out operator() at the calls.
        auto find = [&root]<class T = Element>(std::string_view name) { return dynamic_cast<T*>(root.find(name)); };

        if (auto* b = find.operator()<AttitudeButton2>("Disabled")) b->SetDisabled(true, false);
        if (auto* b = find.operator()<AttitudeButton2>("Shiny")) b->ShowShinny(1000, 0.5f);
        if (auto* e = find.operator()<CanBeDisabledElement>("Enabled")) e->setDisabled(false);
        if (auto* e = find.operator()<CanBeDisabledElement>("Dimmed")) e->setDisabled(true);
        if (auto* v = find.operator()<DynamicImageView>("Sprite")) {
            sprite_ = std::make_shared<SpriteReference>("kitsprite");
            v->SetSprite(sprite_);
        }
        if (auto* group = find.operator()<ButtonGroup>("Modes"); group && group->childCount() > 1)
            if (auto* tab = dynamic_cast<ModeSelectButton*>(&group->child(1))) tab->SetSelected(false, false);
        if (auto* t = find.operator()<SlideToggle>("Vibrate")) t->SetValueWithoutNotify(true, false);
        if (auto* s = find.operator()<RunningCircle2>("Spinner")) s->Show(true);

        // Looked up as a plain Element, yet later cast to AnimatedContainer without a check, so
        // the page has to declare Row as that type.
        row_ = Handle<Element>(find("Row"));
        // One animated add at a time, as the row expects.
        if (auto* row = row_.get())
            for (int i = 0; i < 3; ++i) row->schedule([this] { addChip(); }, kChipIntervalMs * i);
        if (auto* b = find.operator()<CommonButton>("AddChip")) b->clickCallback = [this] { addChip(); };
        if (auto* b = find.operator()<CommonButton>("RemoveChip"))
            b->clickCallback = [this] {
                auto* row = static_cast<AnimatedContainer*>(row_.get());
                if (row && row->childCount() > 0) row->Remove(row->child(row->childCount() - 1), true);
            };

        if (auto* b = find.operator()<CommonButton>("OpenAlert"))
            b->clickCallback = [] {
                Alert::Show("检测到网络状态较差，请检查您的手机联网状态后重新尝试。", "确定", true,
                            [] { PopupMessage::Show("已确定"); });
            };
        if (auto* b = find.operator()<CommonButton>("OpenAlert2"))
            b->clickCallback = [] {
                // Captions and callbacks pair up in order: 取消 runs the first, 退出 the second, which
                // opens another alert with a single button and nothing to call.
                Alert::Show(
                    "确定要退出本次练习吗？", "取消", "退出", false, [] { PopupMessage::Show("已取消"); },
                    [] { Alert::Show("已退出练习。", "好的", false, nullptr); });
            };
        if (auto* b = find.operator()<CommonButton>("OpenToast"))
            b->clickCallback = [this] { PopupMessage::Show(fmt::format("第{}条消息", ++toasts_)); };
        if (auto* b = find.operator()<CommonButton>("OpenDialog"))
            b->clickCallback = [] {
                PopupWindow::Show(
                    "下载考场", "该考场约需下载一百二十兆资源，建议连接无线网络。", "下载", "稍后",
                    [] { PopupMessage::Show("开始下载"); }, [] { PopupMessage::Show("已取消下载"); });
            };
        // Each action shows an icon before its caption.
        for (auto [name, icon] : {std::pair{"OpenAlert", "info"}, std::pair{"OpenAlert2", "help"},
                                  std::pair{"OpenToast", "notifications"}, std::pair{"OpenDialog", "warning"},
                                  std::pair{"BlackFade", "visibility"}, std::pair{"LoadingScreen", "refresh"}}) {
            auto* b = find.operator()<CommonButton>(name);
            auto code = text::iconCodePoint(icon);
            if (!b || !code) continue;
            auto glyph = std::make_unique<Label>(text::encodeUtf8(std::u32string(1, *code)));
            glyph->addClass("kit-icon");
            // Left out of picking, so a press on the icon goes to the button under it.
            glyph->setPickingMode(PickingMode::Ignore);
            b->insert(0, std::move(glyph));
        }
        fade_ = Handle<Element>(find("FadeElement"));
        if (auto* fade = fade_.get())
            fadeEnd_ = fade->transitionEnded.connect([this](StyleProperty) {
                // One click gives the whole fade: the class starts the transition, its end takes
                // the class off, and that starts the way back. When the way back ends, the class
                // is already gone, so the handler does nothing and the fade does not loop.
                if (auto* f = fade_.get(); f && f->hasClass(kFadeInOut)) f->removeClass(kFadeInOut);
            });
        if (auto* b = find.operator()<CommonButton>("BlackFade"))
            b->clickCallback = [this] {
                if (auto* f = fade_.get()) f->addClass(kFadeInOut);
            };
        // The page loads itself again behind the loading screen.
        if (auto* b = find.operator()<CommonButton>("LoadingScreen"))
            b->clickCallback = [] { Loading::StartLoad(AssetRef{"kit"}, {}, "正在加载元件一览"); };
    }

    void onDestroy() override {
        // Given back while the store is still there; the page's elements may be deleted after it.
        if (sprite_) sprite_->release();
    }

private:
    void addChip() {
        auto* row = static_cast<AnimatedContainer*>(row_.get());
        if (!row) return;
        // Numbers are not reused: after chips 1 to 3, removing the last and adding one gives 4.
        auto& chip = row->AddNew<Label>(true, fmt::format("倒计时 {}", ++chips_));
        chip.addClass("kit-chip-row");
    }

    Handle<Element> row_, fade_;
    std::shared_ptr<SpriteReference> sprite_;
    Connection fadeEnd_;
    int chips_ = 0;
    int toasts_ = 0;
};

}  // namespace

void buildKitScene(scene::Scene& scene) {
    // The developer ground behind the page, so that the frosted glass has a world to blur.
    buildEngineGround(scene);
    // Both components go on one object, as KitPage finds the document through its own object.
    auto& page = scene.addRoot("KitPage");
    page.addComponent<UiDocumentView>("ui/dev/kit.xml", "kit");
    page.addComponent<KitPage>();
}

}  // namespace vesk::content
