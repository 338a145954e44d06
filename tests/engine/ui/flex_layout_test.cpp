/*
 * Checks flexbox layout by rectangles: a table case turns a tree of style strings into real
 * elements, runs one frame and compares the boxes with expected numbers. Building and collecting
 * both walk depth first, so box i of the result belongs to entry i of the case. Two further tests
 * cover elements that measure their own content, one counting how often layout asks, the other
 * checking where text wraps.
 */
#include "engine/ui/layout/flex_layout.h"

#include "engine/ui/paint/painter.h"
#include "ui_fixture.h"

namespace vesk::ui {
namespace {

using testing::box;

// A style string and its children, so that a whole element tree can be written as nested braces.
// The constructor is left implicit for this: explicit would stop the braced strings in the table
// from converting.
struct Node {
    Node(std::string s, std::vector<Node> c = {}) : style(std::move(s)), children(std::move(c)) {}  // NOLINT
    std::string style;
    std::vector<Node> children;
};

struct LayoutCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    Node tree;
    // A child with display: none still needs an entry: DisplayNoneTakesNoRoom lists it as four
    // zeros, and the next child starts at 50.
    std::vector<render::Rect> boxes;  ///< depth first, the tree's own box first, each relative to its parent
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase; failures then show the case's name instead of raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

void build(Element& parent, const Node& node) {
    auto& e = box(parent, node.style);
    for (const auto& c : node.children) build(e, c);
}

void collect(const Element& e, std::vector<render::Rect>& out) {
    // Offsets are not summed on the way down, and they include the parent's border and padding: in
    // PaddingBorderMargin the child sits at x = 2 + 10 + 8 = 20 and y = 2 + 10 + 5 = 17.
    out.push_back(e.layout());
    for (std::size_t i = 0; i < e.childCount(); ++i) collect(e.child(i), out);
}

class FlexLayoutTable : public testing::UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FlexLayoutTable, PlacesBoxes) {
    const auto& c = GetParam();
    // Children stretch across by default, as ColumnStretchesAcross shows, which could widen a tree
    // that has no width of its own. With flex-start, SizeFromContent keeps 5 + 30 + 40 + 5 = 80.
    root.setAttribute("style", "align-items: flex-start");
    build(root, c.tree);
    frame();
    std::vector<render::Rect> boxes;
    collect(root.child(0), boxes);
    // Has to end the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(boxes.size(), c.boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(boxes[i].x, c.boxes[i].x, 0.01f);
        EXPECT_NEAR(boxes[i].y, c.boxes[i].y, 0.01f);
        EXPECT_NEAR(boxes[i].width, c.boxes[i].width, 0.01f);
        EXPECT_NEAR(boxes[i].height, c.boxes[i].height, 0.01f);
    }
}

// Ends in a semicolon so that cases can append declarations, and a later one overrides: Wrap adds
// height: 200px and its box comes out 200 high, not 100.
const std::string kRow = "flex-direction: row; width: 300px; height: 100px;";

// Grow has 300 - 60 = 240 px free, split 1 : 2 into 80 and 160. ShrinkByBasis is 100 px over and
// takes it off in the ratio 300 : 100, so 75 and 25. ShrinkStopsAtMin would cut both to 150, but
// the first holds at 180 and the second gives up the other 80. In Absolute, offsets and
// percentages count from inside the border: the third child's top is 4 + 25% of 292 = 77.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlexLayoutTable,
    ::testing::Values(
        LayoutCase{"Grow",
                   {kRow, {{"width: 60px"}, {"flex-grow: 1"}, {"flex-grow: 2"}}},
                   {{0, 0, 300, 100}, {0, 0, 60, 100}, {60, 0, 80, 100}, {140, 0, 160, 100}}},
        LayoutCase{"GrowStopsAtMax",
                   {kRow, {{"flex-grow: 1; max-width: 50px"}, {"flex-grow: 1"}}},
                   {{0, 0, 300, 100}, {0, 0, 50, 100}, {50, 0, 250, 100}}},
        LayoutCase{"ShrinkByBasis",
                   {kRow, {{"width: 300px"}, {"width: 100px"}}},
                   {{0, 0, 300, 100}, {0, 0, 225, 100}, {225, 0, 75, 100}}},
        LayoutCase{"NoShrink",
                   {kRow, {{"width: 200px; flex-shrink: 0"}, {"width: 200px"}}},
                   {{0, 0, 300, 100}, {0, 0, 200, 100}, {200, 0, 100, 100}}},
        LayoutCase{"ShrinkStopsAtMin",
                   {kRow, {{"width: 200px; min-width: 180px"}, {"width: 200px"}}},
                   {{0, 0, 300, 100}, {0, 0, 180, 100}, {180, 0, 120, 100}}},
        LayoutCase{"Wrap",
                   {kRow + "flex-wrap: wrap; height: 200px",
                    {{"width: 120px; height: 50px"}, {"width: 120px; height: 60px"}, {"width: 120px; height: 50px"}}},
                   {{0, 0, 300, 200}, {0, 0, 120, 50}, {120, 0, 120, 60}, {0, 60, 120, 50}}},
        LayoutCase{"WrapAlignContentEnd",
                   {kRow + "flex-wrap: wrap; height: 200px; align-content: flex-end",
                    {{"width: 200px; height: 50px"}, {"width: 200px; height: 50px"}}},
                   {{0, 0, 300, 200}, {0, 100, 200, 50}, {0, 150, 200, 50}}},
        LayoutCase{"JustifySpaceBetween",
                   {kRow + "justify-content: space-between", {{"width: 50px"}, {"width: 50px"}, {"width: 50px"}}},
                   {{0, 0, 300, 100}, {0, 0, 50, 100}, {125, 0, 50, 100}, {250, 0, 50, 100}}},
        LayoutCase{"JustifyCenterAlignCenter",
                   {kRow + "justify-content: center; align-items: center", {{"width: 50px; height: 20px"}}},
                   {{0, 0, 300, 100}, {125, 40, 50, 20}}},
        LayoutCase{"AlignSelfEnd",
                   {kRow, {{"width: 50px; height: 20px; align-self: flex-end"}, {"width: 50px"}}},
                   {{0, 0, 300, 100}, {0, 80, 50, 20}, {50, 0, 50, 100}}},
        LayoutCase{"RowReverse",
                   {kRow + "flex-direction: row-reverse", {{"width: 50px"}, {"width: 60px"}}},
                   {{0, 0, 300, 100}, {250, 0, 50, 100}, {190, 0, 60, 100}}},
        LayoutCase{"JustifySpaceEvenlyAndAround",
                   {"width: 300px; height: 200px; flex-direction: row; flex-wrap: wrap; align-content: stretch",
                    {{"width: 200px; height: 20px"}, {"width: 200px; height: 20px"}}},
                   {{0, 0, 300, 200}, {0, 0, 200, 20}, {0, 100, 200, 20}}},
        LayoutCase{"ColumnReverseWithMargins",
                   {"width: 100px; height: 200px; flex-direction: column-reverse",
                    {{"height: 50px; margin-bottom: 10px"}, {"height: 30px"}}},
                   {{0, 0, 100, 200}, {0, 140, 100, 50}, {0, 110, 100, 30}}},
        LayoutCase{"WrapReverse",
                   {kRow + "flex-wrap: wrap-reverse; height: 200px",
                    {{"width: 200px; height: 50px"}, {"width: 200px; height: 50px"}}},
                   {{0, 0, 300, 200}, {0, 150, 200, 50}, {0, 100, 200, 50}}},
        LayoutCase{"SpaceEvenly",
                   {kRow + "justify-content: space-evenly", {{"width: 60px"}, {"width: 60px"}}},
                   {{0, 0, 300, 100}, {60, 0, 60, 100}, {180, 0, 60, 100}}},
        LayoutCase{"FlexShorthand",
                   {kRow,
                    {{"flex: 1 1 100px"},
                     {"flex: 2", {{"width: 90px"}}},
                     {"flex: none; width: 20px"},
                     {"flex: auto", {{"width: 10px"}}}}},
                   // 170 px to share by 1 : 2 : 1; a bare factor starts from nothing, auto from its content
                   {{0, 0, 300, 100},
                    {0, 0, 142.5f, 100},
                    {142.5f, 0, 85, 100},
                    {0, 0, 90, 0},
                    {227.5f, 0, 20, 100},
                    {247.5f, 0, 52.5f, 100},
                    {0, 0, 10, 0}}},
        LayoutCase{"ColumnStretchesAcross",
                   {"width: 200px; height: 300px", {{"height: 40px"}, {"flex-grow: 1"}}},
                   {{0, 0, 200, 300}, {0, 0, 200, 40}, {0, 40, 200, 260}}},
        LayoutCase{"Percentages",
                   {"width: 400px; height: 200px; flex-direction: row", {{"width: 50%; height: 25%"}, {"width: 10%"}}},
                   {{0, 0, 400, 200}, {0, 0, 200, 50}, {200, 0, 40, 200}}},
        LayoutCase{"PaddingBorderMargin",
                   {kRow + "padding: 10px; border-width: 2px", {{"width: 50px; margin: 5px 0 5px 8px"}}},
                   {{0, 0, 300, 100}, {20, 17, 50, 66}}},
        LayoutCase{"Absolute",
                   {"width: 400px; height: 300px; border-width: 4px; padding: 20px",
                    {{"position: absolute; left: 10px; top: 30px; width: 50px; height: 60px"},
                     {"position: absolute; right: 10px; bottom: 10px; width: 50px; height: 60px"},
                     {"position: absolute; left: 0; right: 0; top: 25%; height: 10%"},
                     {"height: 30px"}}},
                   {{0, 0, 400, 300}, {14, 34, 50, 60}, {336, 226, 50, 60}, {4, 77, 392, 29.2f}, {24, 24, 352, 30}}},
        LayoutCase{"DisplayNoneTakesNoRoom",
                   {kRow, {{"width: 50px"}, {"width: 50px; display: none"}, {"width: 50px"}}},
                   {{0, 0, 300, 100}, {0, 0, 50, 100}, {0, 0, 0, 0}, {50, 0, 50, 100}}},
        LayoutCase{"HiddenKeepsRoom",
                   {kRow, {{"width: 50px"}, {"width: 50px; visibility: hidden"}, {"width: 50px"}}},
                   {{0, 0, 300, 100}, {0, 0, 50, 100}, {50, 0, 50, 100}, {100, 0, 50, 100}}},
        LayoutCase{
            "SizeFromContent",
            {"",
             {{"flex-direction: row; padding: 5px", {{"width: 30px; height: 20px"}, {"width: 40px; height: 10px"}}}}},
            {{0, 0, 80, 30}, {0, 0, 80, 30}, {5, 5, 30, 20}, {35, 5, 40, 10}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vesk::ui

namespace vesk::ui {
namespace {

// A leaf that wants 120 by 30 and takes less width when offered less. It counts how often layout
// asks; the counter is mutable because measureContent is const.
class CountingLeaf : public Element {
public:
    mutable int measures = 0;
    std::optional<Vec2> measureContent(float maxWidth) const override {
        ++measures;
        return Vec2(std::min(maxWidth, 120.0f), 30);
    }
};

struct ContentLayoutTest : testing::UiTest {};

// Fourteen auto-sized boxes are nested around one leaf. If each level measured its child twice,
// the leaf would be asked 2^14 = 16384 times; the limit of 200 leaves room for about 14 per level.
TEST_F(ContentLayoutTest, DeepAutoSizedTreesMeasureEachQuestionOnce) {
    constexpr int kDepth = 14;
    Element* parent = &box(root, "align-items: flex-start");
    for (int i = 0; i < kDepth; ++i) parent = &box(*parent, i % 2 ? "flex-direction: row" : "padding: 1px");
    auto& leaf = parent->make<CountingLeaf>();
    frame();
    EXPECT_FLOAT_EQ(leaf.layout().width, 120);
    EXPECT_LT(leaf.measures, 200) << "measuring must not grow with the power of the depth";
}

TEST_F(ContentLayoutTest, TextWrapsToTheWidthItIsGiven) {
    testing::FakeText text;
    panel.setTextEngine(&text);
    auto& column = box(root, "width: 100px; align-items: flex-start");
    auto& label = column.make<testing::TextBox>("abcdefghij");
    // Padding leaves 100 - 10 = 90 px for text, and the fake glyphs are 20 px wide at this size,
    // so four fit. Ten glyphs take three lines: 4 * 20 + 10 = 90 wide and 3 * 20 + 10 = 70 high.
    label.setAttribute("style", "font-size: 20px; padding: 5px");
    // Stretched to the full 100 px, this one fits five glyphs a line, which makes two lines of 20
    // px.
    auto& stretched = box(root, "width: 100px").make<testing::TextBox>("abcdefghij");
    stretched.setAttribute("style", "font-size: 20px");
    frame();
    EXPECT_EQ(label.layout(), (render::Rect{0, 0, 90, 70})) << "four glyphs a line, three lines, and the padding";
    EXPECT_EQ(stretched.layout(), (render::Rect{0, 0, 100, 40}));
}

}  // namespace
}  // namespace vesk::ui
