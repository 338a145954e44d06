/*
 * Opens layout documents from strings held in memory and checks that the elements come out with
 * the right type and attributes, or that a bad attribute is refused. A test first puts its text
 * into the map under a path, then asks the loader to open that path. The loader reads through a
 * callback into the map and makes elements through the factory, so both must be filled before the
 * call to open.
 */
#include <map>

#include "engine/ui/layout_document.h"
#include "engine/ui/widgets/blur_panel.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/check_box.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/list_view.h"
#include "engine/ui/widgets/mesh_element.h"
#include "engine/ui/widgets/path_painter.h"
#include "engine/ui/widgets/progress_bar.h"
#include "engine/ui/widgets/scroll_view.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text_field.h"
#include "engine/ui/widgets/widgets.h"
#include "widget_fixture.h"

namespace vesk::ui {
namespace {

// Stands in for the file system with a map from path to text. Members are built in order before
// the constructor's body runs, so the loader is given the factory first and the widgets are
// registered in it afterwards, still ahead of any open().
struct DocumentTest : testing::WidgetTest {
    ElementFactory factory;
    // The transparent comparator lets find() take the string_view as it is, without building a
    // string.
    std::map<std::string, std::string, std::less<>> files;
    UiLoader loader{[this](std::string_view path) -> std::optional<std::string> {
                        auto it = files.find(path);
                        if (it == files.end()) return std::nullopt;
                        return it->second;
                    },
                    factory};
    DocumentTest() { registerWidgets(factory); }
};

TEST_F(DocumentTest, EveryWidgetIsMadeByItsTypeNameWithItsAttributes) {
    files["ui/all.xml"] = R"(<Layout>
        <Template name="Row"><Label name="caption" text="模板"/></Template>
        <Label name="label" text="科目二" rich-text="false"/>
        <Image name="image" src="images/wheel.svg" tint="#2A82E4" flip-x="true" scale-mode="fill"/>
        <Button name="button" text="开始考试"/>
        <CheckBox name="check" text="显示辅助线" value="true"/>
        <Slider name="slider" direction="vertical" low-value="100" high-value="0" value="30"/>
        <ProgressBar name="progress" value="0.4"/>
        <TextField name="field" multiline="true" max-length="10" text="你好"/>
        <ScrollView name="scroll"><Label name="inside" text="一"/><Instance template="Row" name="row"/></ScrollView>
        <ListView name="list" row-height="120"/>
        <MeshElement name="mesh" tint="#34C77B"/>
        <PathPainter name="path"/>
        <BlurPanel name="blur" tint="#FFFFFFCC"/>
    </Layout>)";
    auto& d = loader.open(panel, "ui/all.xml", "all");
    frame();
    // The pointer argument is never read: callers pass a typed null so that T can be deduced, as a
    // lambda's template argument is awkward to write out in a call.
    auto get = [&]<class T>(const char* name, T*) -> T& {
        auto* e = dynamic_cast<T*>(d.root().find(name));
        // A dynamic_cast of null gives null, so a missing name and a wrong type both end here. It
        // throws because the ASSERT macros return without a value and cannot be used in a function
        // that returns a reference.
        if (!e) throw std::runtime_error(fmt::format("no {} of its type", name));
        return *e;
    };
    auto& label = get("label", static_cast<Label*>(nullptr));
    EXPECT_EQ(label.text(), "科目二");
    EXPECT_FALSE(label.richText());
    auto& image = get("image", static_cast<Image*>(nullptr));
    EXPECT_EQ(image.source(), "images/wheel.svg");
    EXPECT_TRUE(image.flipX());
    EXPECT_EQ(image.scaleMode(), ScaleMode::Fill);
    EXPECT_EQ(get("button", static_cast<Button*>(nullptr)).text(), "开始考试");
    EXPECT_TRUE(get("check", static_cast<CheckBox*>(nullptr)).value());
    auto& slider = get("slider", static_cast<Slider*>(nullptr));
    EXPECT_EQ(slider.direction(), SliderDirection::Vertical);
    EXPECT_EQ(slider.lowValue(), 100);
    // 30 lies inside a range that runs downwards from 100 to 0, so it has to come through
    // unchanged.
    EXPECT_EQ(slider.value(), 30);
    EXPECT_FLOAT_EQ(get("progress", static_cast<ProgressBar*>(nullptr)).value(), 0.4f);
    auto& field = get("field", static_cast<TextField*>(nullptr));
    EXPECT_TRUE(field.multiline());
    EXPECT_EQ(field.maxLength(), 10u);
    EXPECT_EQ(field.text(), "你好");
    auto& scroll = get("scroll", static_cast<ScrollView*>(nullptr));
    ASSERT_EQ(scroll.childCount(), 1u);  // what was written inside went into the content
    // The two are the label and the template's instance. The caption is written only in the
    // template, so finding it below shows that the instance was filled in.
    EXPECT_EQ(scroll.content().childCount(), 2u);
    EXPECT_NE(scroll.content().find("caption"), nullptr);
    EXPECT_EQ(get("list", static_cast<ListView*>(nullptr)).rowHeight(), 120);
    // Six hex digits give red, green and blue as shares of 255, and alpha is then 1. With eight
    // digits, as for the blur panel, the last pair is alpha: 0xCC is 204 / 255 = 0.8.
    EXPECT_EQ(get("mesh", static_cast<MeshElement*>(nullptr)).tint(),
              (Colour{0x34 / 255.f, 0xC7 / 255.f, 0x7B / 255.f, 1}));
    get("path", static_cast<PathPainter*>(nullptr));
    EXPECT_FLOAT_EQ(get("blur", static_cast<BlurPanel*>(nullptr)).tint().a, 0xCC / 255.f);
}

// The slider stands after one line break, so the message must contain the path followed by :2. The
// second document checks that a boolean attribute refuses "yes", and there the type of the error
// is enough.
TEST_F(DocumentTest, ABadAttributeNamesItsFileAndLine) {
    files["ui/bad.xml"] = "<Layout>\n<Slider direction=\"sideways\"/>\n</Layout>";
    files["ui/bad2.xml"] = "<Layout>\n\n<CheckBox value=\"yes\"/>\n</Layout>";
    try {
        loader.open(panel, "ui/bad.xml", "bad");
        // Reached when open() returns normally, which would mean the bad direction was accepted.
        FAIL();
    } catch (const LayoutError& e) {
        EXPECT_NE(std::string(e.what()).find("ui/bad.xml:2"), std::string::npos) << e.what();
    }
    EXPECT_THROW(loader.open(panel, "ui/bad2.xml", "bad2"), LayoutError);
}

}  // namespace
}  // namespace vesk::ui
