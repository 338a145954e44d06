/*
 * Loads XML layouts, style sheets and templates from a map of strings that takes the place of the
 * asset folder, and checks the elements that come out. The loader reads paths through a callback,
 * makes elements by type name with the factory and opens the result as a document on the panel.
 * Failures arrive as exceptions, whose texts are compared by fragment. A last test covers how one
 * asset's path is resolved against another's.
 */
#include "engine/ui/layout_document.h"

#include "ui_fixture.h"

namespace vesk::ui {
namespace {

class Button : public Element {
public:
    Button() : Element("Button") {}
    // Takes text itself and passes other names on to Element, so a name that neither knows, such
    // as txt, can still be reported as an error.
    bool setAttribute(std::string_view name, std::string_view value) override {
        if (name == "text") {
            text_ = value;
            return true;
        }
        return Element::setAttribute(name, value);
    }
    std::string_view text() const override { return text_; }

private:
    std::string text_;
};

struct LayoutDocumentTest : testing::UiTest {
    // Keys are paths from the asset root, while src values are relative to the file they stand in:
    // row.css inside ui/row.xml means ui/row.css.
    std::map<std::string, std::string> files{
        {"ui/lobby.css", ".card { width: 300px; height: 80px; } #start { background-color: red; }"},
        {"ui/row.xml",
         R"(<Layout><Style src="row.css"/><Element class="row"><Button name="go" text="出发"/></Element></Layout>)"},
        {"ui/row.css", ".row { height: 33px; }"},
        {"ui/lobby.xml", R"(<Layout>
            <Style src="lobby.css"/>
            <Template name="Row" src="row.xml"/>
            <Template name="Card">
                <Element class="card"><Element name="title"/><Instance template="Row"/></Element>
            </Template>
            <Element name="screen" style="flex-direction: row">
                <Instance template="Card" name="first" class="highlight"/>
                <Instance template="Card" name="second"/>
                <Button name="start" text="开始" picking-mode="ignore"/>
            </Element>
        </Layout>)"},
    };
    // Declared before loader, which is built with it: members are initialised in order of
    // declaration.
    ElementFactory factory;
    // Looks the path up at the time of the call, so texts that a test adds later are found.
    UiLoader loader{[this](std::string_view path) -> std::optional<std::string> {
                        auto it = files.find(std::string(path));
                        if (it == files.end()) return std::nullopt;
                        return it->second;
                    },
                    factory};

    LayoutDocumentTest() { factory.add<Button>("Button"); }

    std::string errorOf(const std::string& xml) {
        // Calls reuse one path, so the loader must not answer from an earlier text that failed.
        files["ui/bad.xml"] = xml;
        try {
            loader.layout("ui/bad.xml");
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(LayoutDocumentTest, BuildsElementsByTypeWithTemplatesAndSheets) {
    auto& d = loader.open(panel, "ui/lobby.xml", "lobby", 3);
    EXPECT_EQ(d.sortingOrder(), 3);
    frame();
    auto* screen = d.root().find("screen");
    ASSERT_NE(screen, nullptr);
    auto* first = screen->find("first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->typeName(), "Instance");
    EXPECT_TRUE(first->hasClass("highlight"));
    EXPECT_NE(first->find("title"), nullptr);

    // Depth first, first match, never the element itself.
    auto* go = screen->find("go");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->text(), "出发");
    EXPECT_TRUE(first->contains(*go));
    // Both cards hold a Button of their own and start comes after them, so the first card's go is
    // the match.
    auto* button = screen->findByType<Button>();
    EXPECT_EQ(button, go);
    EXPECT_EQ(screen->findByTypeName("Button"), go);
    EXPECT_EQ(go->find("go"), nullptr);
    // The height is set in ui/row.css, which ui/lobby.xml does not mention.
    EXPECT_FLOAT_EQ(go->parent()->layout().height, 33) << "a template's sheet comes with it";

    auto* start = screen->find("start");
    EXPECT_EQ(start->text(), "开始");
    EXPECT_EQ(start->pickingMode(), PickingMode::Ignore);
    EXPECT_EQ(start->style().colour(StyleProperty::BackgroundColor), (Colour{1, 0, 0, 1}));
    // first is the Instance element; the card made from the template is its child.
    EXPECT_FLOAT_EQ(first->child(0).layout().width, 300);
    EXPECT_FLOAT_EQ(screen->child(1).layout().x, 300) << "the second card follows the first in the row";

    // Made straight from the layout, without opening a document; the nested Row must be filled in
    // here too.
    auto extra = loader.layout("ui/lobby.xml")->instantiateTemplate("Card");
    EXPECT_NE(extra->find("go"), nullptr);
}

TEST_F(LayoutDocumentTest, MalformedDocumentsNameTheFileAndTheField) {
    struct Case {
        std::string xml;
        std::string expected;
    };
    for (const auto& c : std::vector<Case>{
             {"<Layout>\n<Widget/>\n</Layout>", "ui/bad.xml:2: unknown element type <Widget>"},
             {"<Layout>\n\n<Button txt=\"x\"/></Layout>", "ui/bad.xml:3: <Button> has no attribute \"txt\""},
             {"<Layout><Instance template=\"Nope\"/></Layout>", "no template named \"Nope\""},
             {"<Layout><Element style=\"width: far\"/></Layout>", "attribute \"style\" of <Element>"},
             {"<Layout><Style src=\"../../etc/passwd\"/></Layout>", "leaves the asset folder"},
             {"<Layout><Style src=\"missing.css\"/></Layout>", "ui/missing.css: file not found"},
             {"<Layout><Element></Layout>", "ui/bad.xml:1:"},
             {"<Screen/>", "the top element must be <Layout>"},
             {"<Layout><Template name=\"Me\" src=\"bad.xml\"/></Layout>", "includes itself"},
             {"<Layout><Template name=\"Me\"><Instance template=\"Me\"/></Template></Layout>",
              "no template named \"Me\""},
         }) {
        SCOPED_TRACE(c.xml);
        auto error = errorOf(c.xml);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // An error in a sheet names the sheet and the line there, not the layout that pulled it in.
    files["ui/broken.css"] = ".a {\n  colour: red;\n}";
    EXPECT_NE(errorOf("<Layout><Style src=\"broken.css\"/></Layout>").find("ui/broken.css:2: unknown property"),
              std::string::npos);
}

TEST(AssetPath, StaysInsideTheAssetRoot) {
    EXPECT_EQ(resolveAssetPath("ui/lobby.xml", "parts/row.xml"), "ui/parts/row.xml");
    // Starts from the folder ui/a, so one step up stays inside the root.
    EXPECT_EQ(resolveAssetPath("ui/a/lobby.xml", "../common.css"), "ui/common.css");
    // Two steps up from ui pass the root, which gives nullopt instead of a path; a leading slash
    // is refused likewise.
    EXPECT_EQ(resolveAssetPath("ui/lobby.xml", "../../x.css"), std::nullopt);
    EXPECT_EQ(resolveAssetPath("ui/lobby.xml", "/etc/passwd"), std::nullopt);
}

}  // namespace
}  // namespace vesk::ui
