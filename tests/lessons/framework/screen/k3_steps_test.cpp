// The road checklist from its shipped layout: rows made from the row template and pooled, marks that the examiner
// sets, and the slide in and out, also when an item starts while the last one's list is still leaving.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/ui/layout_document.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/widgets.h"
#include "foundation/ui/kit.h"
#include "lessons/framework/screen/lesson_screen_elements.h"
#include "lessons/framework/steps/k3_steps.h"
#include "lessons/framework/steps/k3_steps_view.h"
#include "vehicle/controls/control_style.h"

namespace vesk {
namespace {

using Step = K3ExamSteps;
constexpr double kFrame = 1.0 / 60;

// Opens the checklist's layout on a panel and steps it by hand at 60 frames a second, keeping the
// errors logged meanwhile.
struct StepsTest : ::testing::Test {
    // The layout names these element types, so they must be registered before the constructor
    // opens it.
    static void SetUpTestSuite() {
        ui::registerWidgets();
        ui::registerKit();
        registerLessonScreen();
    }
    StepsTest() : loader(ui::folderReader(assets::findAssetRoot().string())) {
        panel.setScreenSize({1920, 1080});
        auto& doc = loader.open(panel, K3Steps::kLayout, "K3Steps");
        view = doc.root().findByType<K3StepsView>();
        // The view calls this when it needs a row and the pool has none.
        view->itemTemplate = [this] {
            return loader.layout(K3Steps::kLayout)->instantiateTemplate(K3Steps::kRowTemplate);
        };
        errors = log::addErrorSink([this](std::string_view line) { errorLines.emplace_back(line); });
        frame();
    }
    // The sink's lambda writes into this fixture, so it is removed before the members go.
    ~StepsTest() override {
        log::removeErrorSink(errors);
        ui::deleteDestroyed();
    }
    void frame() {
        panel.update(kFrame);
        panel.endFrame();
    }
    // Rounds up to whole frames: 0.6 s is about 36 of them.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) frame();
    }
    /// Each row as "label:status", in display order.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        // The items are handles, so a row that has been destroyed is skipped.
        for (auto& h : view->items())
            if (auto* row = h.get()) {
                auto* label = dynamic_cast<ui::Label*>(row->find("Label"));
                out.push_back(std::string(label ? label->text() : "?") + ":" + std::to_string(row->status()));
            }
        return out;
    }
    /// Which of the row's three marks are shown.
    static std::string marks(const K3StepItemView& row) {
        std::string out;
        for (const char* name : {"Idle", "Right", "Wrong"})
            if (controls::shown(*row.find(name))) out += name;
        return out;
    }

    ui::Panel panel;
    ui::UiLoader loader;
    K3StepsView* view = nullptr;
    int errors = 0;
    std::vector<std::string> errorLines;
};

const K3StepTable kFour{
    {Step::SlowDown, "减速"}, {Step::LookLeft, "左回看"}, {Step::LookRight, "右回看"}, {Step::Limit30KM, "30KM"}};
// Shares two steps with the table above, in other places, so a row that kept its old label or mark
// would show.
const K3StepTable kThree{{Step::LookLeft, "左回看"}, {Step::LeftLight, "左转灯"}, {Step::SlowDown, "减速"}};

TEST_F(StepsTest, RowsFollowEachTableInItsOrderAndWaitInThePoolWhenNotNeeded) {
    view->SetData("人行横道", kFour);
    frame();
    EXPECT_EQ(view->lessonNameLabel()->text(), "人行横道");
    EXPECT_EQ(rows(), (std::vector<std::string>{"减速:0", "左回看:0", "右回看:0", "30KM:0"}));
    auto* fourth = view->items()[3].get();

    // Marks the second row. The next table has this same step in its first row, so neither the row
    // nor the step may carry the mark over.
    view->SetItemStatus(Step::LookLeft, true);
    view->SetData("掉头", kThree);
    frame();
    EXPECT_EQ(rows(), (std::vector<std::string>{"左回看:0", "左转灯:0", "减速:0"})) << "a new item starts idle";
    EXPECT_EQ(view->cachedItems(), 1u);
    // The spare row is taken out of the container, not merely hidden in it.
    EXPECT_EQ(view->find("ItemContainer")->childCount(), 3u);

    view->SetData("人行横道", kFour);
    frame();
    EXPECT_EQ(view->cachedItems(), 0u);
    EXPECT_EQ(view->items()[3].get(), fourth) << "the pooled row comes back";
    EXPECT_EQ(view->find("ItemContainer")->childCount(), 4u);
    EXPECT_TRUE(errorLines.empty());
}

TEST_F(StepsTest, TheLastMarkOfAStepWinsAndARestartClearsEveryMark) {
    view->SetData("人行横道", kFour);
    frame();
    view->SetItemStatus(Step::LookLeft, true);
    view->SetItemStatus(Step::SlowDown, true);
    // The step was marked right before, so its status goes from 1 to 2.
    view->SetItemStatus(Step::LookLeft, false);
    view->SetItemStatus(Step::TurnAround, true);  // no row: ignored
    frame();
    EXPECT_EQ(rows(), (std::vector<std::string>{"减速:1", "左回看:2", "右回看:0", "30KM:0"}));
    EXPECT_EQ(marks(*view->items()[0].get()), "Right");
    EXPECT_EQ(marks(*view->items()[1].get()), "Wrong");
    EXPECT_EQ(marks(*view->items()[2].get()), "Idle");

    view->ReStart();
    // No frame runs in between: the reset takes effect at once.
    EXPECT_EQ(rows(), (std::vector<std::string>{"减速:0", "左回看:0", "右回看:0", "30KM:0"}));
}

TEST_F(StepsTest, ItSlidesDownIntoViewAndUpOutOfIt) {
    EXPECT_FALSE(controls::shown(*view));
    view->SetData("学校区域", kFour);
    frame();
    EXPECT_TRUE(controls::shown(*view));
    // After one frame the list is visible but still above its resting place, which is 0.
    EXPECT_LT(controls::translateOf(*view).y, 0);
    run(0.6);
    EXPECT_FLOAT_EQ(controls::translateOf(*view).y, 0);

    view->Hide(true);
    // A quarter of a second in, the list is still leaving and has to stay visible; it is hidden
    // once the slide is over, within 0.6 s in total.
    run(0.25);
    EXPECT_TRUE(controls::shown(*view));
    EXPECT_LT(controls::translateOf(*view).y, 0);
    run(0.35);
    EXPECT_FALSE(controls::shown(*view));
    EXPECT_FLOAT_EQ(controls::translateOf(*view).y, K3StepsView::kSlideOffset);
}

TEST_F(StepsTest, AnItemThatStartsWhileTheLastListLeavesKeepsItsList) {
    view->SetData("直线行驶", kThree);
    run(0.6);
    view->Hide(true);
    run(0.2);
    // Starts 0.2 s into the slide out. If the end of that slide still took effect, it would hide
    // the new list, so the test runs a full second to get past it.
    view->SetData("人行横道", kFour);
    run(1.0);
    EXPECT_TRUE(controls::shown(*view));
    EXPECT_FLOAT_EQ(controls::translateOf(*view).y, 0);
    EXPECT_EQ(rows().size(), 4u);
}

TEST_F(StepsTest, WithoutARowTemplateTheLabelsAreNotWritten) {
    view->itemTemplate = nullptr;
    view->SetData("人行横道", kFour);
    frame();
    // The table has four steps, but without a template no rows can be added, and the one row from
    // the layout keeps its empty label.
    EXPECT_EQ(view->items().size(), 1u) << "only the layout's own row";
    EXPECT_EQ(rows(), (std::vector<std::string>{":0"}));
    ASSERT_FALSE(errorLines.empty());
    EXPECT_EQ(errorLines.front(), "templateItem is null.");
}

// Uses no fixture, so there is no instance behind the static calls; they must return quietly,
// without logging an error.
TEST(StepsHost, WithoutAPanelEveryOperationDoesNothing) {
    std::vector<std::string> lines;
    int sink = log::addErrorSink([&](std::string_view line) { lines.emplace_back(line); });
    K3Steps::SetStep(Step::LookLeft, true);
    K3Steps::SetTrafficLight(TrafficLightState::Red);
    K3Steps::HideTrafficLight();
    K3Steps::Hide();
    K3Steps::ReStart();
    log::removeErrorSink(sink);
    EXPECT_EQ(K3Steps::instance(), nullptr);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace vesk
