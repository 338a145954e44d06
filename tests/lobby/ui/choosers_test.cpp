// The mode choice, the licence chooser and the vehicle screen: what each reports, and how often.

#include <vector>

#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/list_view.h"
#include "foundation/ui/attitude_button.h"
#include "lobby/ui/license_select_view.h"
#include "lobby/ui/mode_select_ui.h"
#include "lobby/ui/vehicle_select_ui.h"
#include "screen_fixture.h"

namespace vesk::ui {
namespace {

// Records what the screen reports instead of acting on it, so that the tests can count the reports
// as well as check their values.
struct ModeSelectTest : testing::ScreenTest {
    ModeSelectUI& screen = root.make<ModeSelectUI>();
    std::vector<LessonMode> modes;
    std::vector<ModeSelectButtonEnum> buttons;

    ModeSelectTest() {
        // The buttons must stand in a row: the test on hidden buttons tells from the x position
        // whether a neighbour has moved up.
        sheet(".ModeSelectButton { width: 300px; height: 100px; } .ModeButtons { flex-direction: row; }");
        screen.modeChangeCallback = [this](LessonMode m) { modes.push_back(m); };
        screen.btnClickCallback = [this](ModeSelectButtonEnum b) { buttons.push_back(b); };
        frame();
    }
};

TEST_F(ModeSelectTest, OnlyTheFirstModePressOfAShowStartsTheLesson) {
    tap(screen.exerciseModeBtn());
    tap(screen.exerciseModeBtn());
    tap(screen.examModeBtn());
    EXPECT_EQ(modes, std::vector{LessonMode::Exercise});
    EXPECT_EQ(buttons, std::vector{ModeSelectButtonEnum::StartBtn});
    // Showing the screen again is what rearms it; until then the second exercise press and the
    // exam press are both swallowed.
    screen.OnShow();
    tap(screen.examModeBtn());
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(modes, (std::vector{LessonMode::Exercise, LessonMode::Exam}));
}

TEST_F(ModeSelectTest, TheRecommendedModeIsTheOnePositiveButton) {
    struct Case {
        LessonMode mode;
        Attitude education, exercise, exam;
    };
    const auto P = Attitude::Positive, N = Attitude::Negative;
    // The four cases run on the same screen, so each also checks that the previous highlight is
    // taken back; Invalid must leave no button positive.
    for (const auto& c : {Case{LessonMode::Education, P, N, N}, Case{LessonMode::Exercise, N, P, N},
                          Case{LessonMode::Exam, N, N, P}, Case{LessonMode::Invalid, N, N, N}}) {
        screen.SetRecommondMode(c.mode);
        EXPECT_EQ(screen.educationModeBtn().attitude(), c.education);
        EXPECT_EQ(screen.exerciseModeBtn().attitude(), c.exercise);
        EXPECT_EQ(screen.examModeBtn().attitude(), c.exam);
    }
}

TEST_F(ModeSelectTest, ABackslashNInTheDescriptionBreaksTheLine) {
    // In the source \\n is a backslash followed by the letter n, two characters, and the label
    // must show a real line break instead, also at the very end.
    screen.SetLessonDetail("第一行\\n第二行\\n");
    EXPECT_EQ(screen.lessonDetail().text(), "第一行\n第二行\n");
    // Empty names come both before and after the real one, so neither may spoil the title.
    screen.SetLessonName("");
    screen.SetLessonName("倒车入库");
    screen.SetLessonName("");
    EXPECT_EQ(screen.logoLabel().text(), "倒车入库") << "an empty name keeps the title";
}

TEST_F(ModeSelectTest, AHiddenExamButtonKeepsItsPlaceAndAHiddenEducationButtonLeavesTheRow) {
    frame();
    float examX = screen.examModeBtn().worldBound().x;
    // Exam and education are hidden in different ways: the exam button only turns invisible and
    // keeps its x, while the education button gives up its space and the exercise button moves
    // left.
    screen.setExamBtnVisible(false);
    frame();
    EXPECT_FALSE(screen.examBtnVisible());
    EXPECT_EQ(screen.examModeBtn().worldBound().x, examX);
    float exerciseX = screen.exerciseModeBtn().worldBound().x;
    screen.setEduBtnVisible(false);
    frame();
    EXPECT_LT(screen.exerciseModeBtn().worldBound().x, exerciseX);
}

struct LicenseSelectTest : testing::ScreenTest {
    LicenseSelectView& chooser = root.make<LicenseSelectView>(Vec2(100, 50));
    std::vector<LicenseType> chosen;
    int finished = 0;

    LicenseSelectTest() {
        sheet(
            ".LicenseItem { width: 300px; height: 300px; } .LicenseSelect_Content_ScrollView .scroll-content "
            "{ flex-direction: row; } .LicenseSelect_Content { width: 1000px; height: 400px; }");
        chooser.licenseSelectCallback = [this](LicenseType t) { chosen.push_back(t); };
        chooser.fadeoutFinishCallback = [this] { ++finished; };
        // The chooser is shown and given time before a test touches it, so the tiles are pressed
        // after its opening rather than during it.
        chooser.Show();
        run(500);
    }
    // Tiles are found by the licence's name; a name that is not there would dereference null.
    Element& tile(const char* name) { return *chooser.find(name); }
};

TEST_F(LicenseSelectTest, AReleaseAnywhereChoosesThePressedTileAndOnlyTheFirstChoiceCounts) {
    finger(PointerAction::Down, centre(tile("B2")));
    // The finger goes up in the corner, far from the tile. The choice is still B2, so the press
    // decides it and the place of release does not.
    finger(PointerAction::Up, {5, 5});
    EXPECT_EQ(chosen, std::vector{LicenseType::B2});
    // A second tap during the fade-out would store another class while the first one's car loads.
    tap(tile("C1"));
    EXPECT_EQ(chosen, std::vector{LicenseType::B2});
    EXPECT_EQ(finished, 0) << "the fly-out ends later";
    // Lets the fly-out end; the finish callback must come once, despite the second tap.
    run(400);
    EXPECT_EQ(finished, 1);
}

data::VehicleData catalogue() {
    data::VehicleData d;
    for (int id = 0; id < 4; ++id) {
        data::VehicleDataItem item;
        item.id = id;
        item.name = "车" + std::to_string(id);
        d.vehicles.push_back(item);
    }
    // C1 has two vehicles so that the one in use (1) can differ from the first in the list (0),
    // and B2's only vehicle has the id 3.
    d.c1Ids = {0, 1};
    d.c2Ids = {2};
    d.b2Ids = {3};
    return d;
}

struct VehicleSelectTest : testing::ScreenTest {
    // Handed to the screen by address, so it is a member that lasts through the test and not a
    // temporary.
    data::VehicleData vehicles = catalogue();
    VehicleSelectUI& screen = root.make<VehicleSelectUI>();
    struct Click {
        VehicleSelectUI::Elements element;
        LicenseType licence;
        std::int32_t id;
    };
    std::vector<Click> clicks;

    VehicleSelectTest() {
        sheet(
            ".LicenseTypes, .VehicleListView { width: 300px; height: 400px; } .MainContainer { flex-direction: row; "
            "height: 800px; } .ConfirmBtn { width: 300px; height: 100px; }");
        screen.setStyle("height", "1080px");
        screen.clickCallback = [this](auto e, LicenseType l, std::int32_t id) { clicks.push_back({e, l, id}); };
        // Starts with C1 and vehicle 1 in use, the second of its class, so a fallback to the first
        // vehicle would show.
        screen.SetData(&vehicles, LicenseType::C1, 1);
        frame();
        frame();
    }
    // Dereferenced unchecked, so the list must have built this row in an earlier frame. Row 0 is
    // C1 and row 2 is B2.
    Element& licenceRow(std::size_t i) { return *screen.licenseTypeListView().rowFor(i); }
    Element& vehicleRow(std::size_t i) { return *screen.vehicleListView().rowFor(i); }
};

TEST_F(VehicleSelectTest, AnotherClassHighlightsItsFirstVehicleAndTheClassInUseItsVehicleInUse) {
    // The button reads "in use" while the selection is the current choice, and "change vehicle"
    // once it differs.
    EXPECT_EQ(screen.confirmBtn().text(), "使用中");
    EXPECT_EQ(screen.confirmBtn().attitude(), Attitude::Negative);
    tap(licenceRow(2));
    EXPECT_EQ(screen.selectedLicenseType(), LicenseType::B2);
    EXPECT_EQ(screen.selectedVehicleId(), 3);
    EXPECT_EQ(screen.confirmBtn().text(), "更换车型");
    frame();
    // Back in the class in use, the selection returns to vehicle 1 and not to vehicle 0, the first
    // of the list.
    tap(licenceRow(0));
    EXPECT_EQ(screen.selectedVehicleId(), 1);
    EXPECT_EQ(screen.confirmBtn().text(), "使用中");
}

TEST_F(VehicleSelectTest, ConfirmReportsOnlyAChangeAndMakesItTheChoiceInUse) {
    // The selection is still the choice in use, so the press must not be reported.
    tap(screen.confirmBtn());
    EXPECT_TRUE(clicks.empty()) << "nothing changed";
    frame();
    tap(vehicleRow(0));
    tap(screen.confirmBtn());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].element, VehicleSelectUI::Elements::ConfirmBtn);
    EXPECT_EQ(clicks[0].licence, LicenseType::C1);
    EXPECT_EQ(clicks[0].id, 0);
    // The caption changes back without a new SetData: the screen itself takes the confirmed
    // vehicle as the one in use.
    EXPECT_EQ(screen.confirmBtn().text(), "使用中");
}

TEST_F(VehicleSelectTest, WithoutACatalogueTheListsAreEmptyAndConfirmDoesNothing) {
    // Replaces the catalogue set by the fixture, so this also shows that the rows already listed
    // are dropped.
    screen.SetData(nullptr, LicenseType::C1, 0);
    frame();
    EXPECT_EQ(screen.licenseTypeListView().itemCount(), 0u);
    EXPECT_EQ(screen.vehicleListView().itemCount(), 0u);
    tap(screen.confirmBtn());
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace vesk::ui
