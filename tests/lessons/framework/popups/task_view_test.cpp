// The task picker: the entries come in one after another, one pick is taken a show and its copy flies into the
// current-task box, a tap beside the entries picks nothing, and showing it again lists the tasks afresh.

#include <fstream>
#include <sstream>

#include "lessons/framework/screen/task_view.h"
#include "popup_fixture.h"
#include "source_assets.h"

namespace vesk {
namespace {

const std::vector<TaskItem> kTasks{
    {0, "环岛右转", "环岛右转，即从环岛第1出口驶出"},
    {1, "环岛直行", "环岛直行，即从环岛第2出口驶出"},
    {2, "环岛左转", "环岛左转，即从环岛第3出口驶出"},
    {3, "环岛掉头", "环岛掉头，即从环岛第4出口驶出"},
};

struct TaskViewTest : testing::PopupTest {
    ui::TaskView* view = nullptr;
    std::vector<int> picked;

    TaskViewTest() {
        std::ifstream file(std::string(VESK_SOURCE_ASSETS) + "/ui/lesson/popups/task_view.css");
        std::stringstream css;
        css << file.rdbuf();
        sheet(css.str());
        view = &root.make<ui::TaskView>();
        frame();
    }
    void show() {
        view->ShowTasks(kTasks, [this](int i) { picked.push_back(i); });
        run(400);
    }
    std::vector<ui::Element*> accepts() const {
        std::vector<ui::Element*> out;
        view->allTasks()->forEachDescendant([&](ui::Element& e) {
            if (e.name() == "Accept") out.push_back(&e);
        });
        return out;
    }
    const ui::Label& box() const { return *view->curTask().label(); }
};

TEST_F(TaskViewTest, OnePickAShowFliesIntoTheBox) {
    show();
    ASSERT_EQ(accepts().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(view->allTasks()->items()[i]->showDelay, static_cast<int>(25 * (i + 1))) << "entries come in turn";
    tap(*accepts()[2]);
    tap(*accepts()[1]);               // the popup is fading: too late
    view->allTasks()->onAccepted(7);  // not in the list
    EXPECT_EQ(picked, std::vector<int>{2});
    run(1000);
    EXPECT_FALSE(view->allTasks()->displayedInHierarchy());
    EXPECT_EQ(std::string(box().text()), "环岛左转，即从环岛第3出口驶出");
    EXPECT_FLOAT_EQ(box().parent()->style().opacity(), 1);
    // The copy has flown and gone.
    int copies = 0;
    for (std::size_t i = 0; i < view->childCount(); ++i)
        if (dynamic_cast<ui::TaskItem*>(&view->child(i))) ++copies;
    EXPECT_EQ(copies, 0);
}

TEST_F(TaskViewTest, ATapBesideTheEntriesPicksNothingAndASecondShowListsThemAfresh) {
    show();
    tap(Vec2{20, 20});
    run(100);
    EXPECT_TRUE(picked.empty());
    tap(*accepts()[0]);
    run(1000);
    show();
    EXPECT_EQ(accepts().size(), 4u) << "no entry twice";
    EXPECT_FLOAT_EQ(box().parent()->style().opacity(), 0) << "the box waits for the next pick";
    tap(*accepts()[3]);
    EXPECT_EQ(picked, (std::vector<int>{0, 3}));
}

}  // namespace
}  // namespace vesk
