/*
 * Follows a window from creation through show and hide to release. A logging subclass records the
 * order in which its hooks run, while the root element in a real panel shows what the user would
 * see. Comparing the two separates a hook that ran from an element that changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/panel.h"
#include "foundation/windows/ui_utils.h"
#include "foundation/windows/window.h"

namespace vesk {
namespace {

/// Records its hooks; like every window it finds its root before the base `Init` replays what was asked.
class LoggingWindow : public Window {
public:
    // The root is only remembered here; the base learns of it in Init.
    LoggingWindow(ui::Element& root, std::vector<std::string>& log) : log_(log), rootElement_(&root) {
        log_.push_back("construct");
    }
    void Init() override {
        log_.push_back("init");
        setRoot(rootElement_);
        Window::Init();
    }
    void OnShow(const std::any& p) override {
        // The cast throws unless the value holds exactly a std::string, so callers wrap their
        // literals.
        log_.push_back(p.has_value() ? "show " + std::any_cast<std::string>(p) : "show");
    }
    void OnHide() override { log_.push_back("hide"); }

private:
    std::vector<std::string>& log_;
    ui::Element* rootElement_;
};

/// A window that asks for itself before its base is initialised, as a manager's first request does.
class EarlyWindow : public LoggingWindow {
public:
    using LoggingWindow::LoggingWindow;
    // Both requests run their hooks at once, with no root to act on. Only the latest is replayed
    // by the base Init, and without its parameter: the log ends in "show", not "show p".
    void Init() override {
        Hide(true);
        Show(false, std::string("p"));
        LoggingWindow::Init();
    }
};

struct WindowTest : ::testing::Test {
    WindowTest() { panel.setScreenSize({1920, 1080}); }
    void frame(double seconds) { panel.update(seconds); }
    // Throws when no inline opacity has been set, so call it only after an animated show.
    float opacity() const { return std::get<float>(root.inlineStyle(ui::StyleProperty::Opacity).value()); }
    // Declared before the document and the root, whose initialisers use it.
    ui::Panel panel;
    ui::Document& doc = panel.createDocument("windows");
    ui::Element& root = doc.root().make<ui::Element>();
    std::vector<std::string> log;
};

TEST_F(WindowTest, CreateConstructsThenInitialisesAndReplaysTheLatestRequest) {
    auto window = Window::Create<EarlyWindow>(root, log);
    EXPECT_EQ(log, (std::vector<std::string>{"construct", "hide", "show p", "init", "show"}));
    EXPECT_TRUE(window->isInited());
    EXPECT_TRUE(UIUtils::IsShow(&root));
    EXPECT_EQ(window->pendingAction(), Window::PendingAction::Show);
}

TEST_F(WindowTest, AnimatedShowFadesInFromHalfAndHideIsAtOnce) {
    auto window = Window::Create<LoggingWindow>(root, log);
    window->Show(true, std::string("config"));
    EXPECT_FLOAT_EQ(opacity(), 0.5f);
    // 12 frames of 0.02 s make 0.24 s, enough for the fade to finish.
    for (int i = 0; i < 12; ++i) frame(0.02);
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
    window->Hide(true);
    EXPECT_FALSE(UIUtils::IsShow(&root));
    EXPECT_EQ(log.back(), "hide");
}

TEST_F(WindowTest, ReleaseTwiceIsHarmlessAndAReleasedWindowOnlyRunsItsHooks) {
    auto window = Window::Create<LoggingWindow>(root, log);
    window->Release();
    window->Release();
    EXPECT_EQ(window->root(), nullptr);
    // With the root gone the hook still runs, but the element stays hidden.
    window->Show(false);
    EXPECT_FALSE(UIUtils::IsShow(&root));
    EXPECT_EQ(log.back(), "show");
}

TEST(UIUtilsTest, MissingElementsAndTheMatchedSize) {
    UIUtils::Show(nullptr, true);
    EXPECT_FALSE(UIUtils::IsShow(nullptr));
    // The height is matched: 1080 / 720 is 1.5, so the width grows from 1280 to 1920.
    Vec2 size = UIUtils::GetMatchedSize({1280, 720}, {1920, 1080}, 2);
    EXPECT_FLOAT_EQ(size.x, 1280.0f * 1080 / 720);
    EXPECT_FLOAT_EQ(size.y, 1080);
}

}  // namespace
}  // namespace vesk
