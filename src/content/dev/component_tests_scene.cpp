/*
 * Builds developer pages, each a root object that holds a layout document and one behaviour
 * component. The behaviour reaches the document through its own object when it starts, and checks
 * what it finds for null before using it. The loading screen is hidden at the start, except on the
 * font page, which waits until its second layout has arrived. The font and glass pages build the
 * engine ground first, so that there is something behind the glass.
 */
#include "content/dev/component_tests_scene.h"

#include <fmt/format.h>

#include "content/dev/engine_scene.h"
#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_asset.h"
#include "engine/ui/widgets/blur_panel.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/list_view.h"
#include "engine/ui/widgets/progress_bar.h"
#include "foundation/loading/loading.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/plain_elements.h"
#include "lobby/ui/lesson_list_view.h"
#include "vehicle/controls/display_views.h"

namespace vesk::content {

namespace {

constexpr int kLessons = 20;
constexpr int kNumbers = 13;
constexpr float kNumberRowHeight = 100;
constexpr float kProgressStep = 0.01f;

// Gives null both when the object has no document view and when the view has no document, so
// callers have one pointer to test.
ui::Element* rootOf(scene::SceneObject& object) {
    auto* view = object.getComponent<UiDocumentView>();
    auto* doc = view ? view->document() : nullptr;
    return doc ? &doc->root() : nullptr;
}

class TestLessonList : public scene::Component {
protected:
    void start() override {
        Loading::Hide();
        for (int i = 1; i <= kLessons; ++i) {
            ui::LessonData lesson;
            lesson.title = fmt::format("Lesson {}", i);
            lessons_.push_back(lesson);
        }
        // The pointers are taken only once lessons_ is full, because a push_back that reallocates
        // would leave earlier ones dangling. The list is given the address of items_ and the click
        // handler reads lessons_ later, so both are members and not locals.
        for (const auto& l : lessons_) items_.push_back(&l);
        auto* root = rootOf(object());
        // The cast gives null for an element of another type as well as for a missing one, so the
        // one test below covers both.
        listView_ = root ? dynamic_cast<ui::LessonListView*>(root->find("Root")) : nullptr;
        if (!listView_) return;
        listView_->OnItemClicked = [this](std::int32_t index) {
            // The index is signed, so both ends are checked before the cast to an unsigned type.
            // Index 0 logs "Lesson 1" and index 19 logs "Lesson 20".
            if (index >= 0 && index < kLessons)
                log::info("Clicked: {}", lessons_[static_cast<std::size_t>(index)].title);
        };
        listView_->SetData(&items_);
    }

private:
    std::vector<ui::LessonData> lessons_;
    std::vector<const ui::LessonData*> items_;
    ui::LessonListView* listView_ = nullptr;
};

// Creates its list in code, so the layout need only supply an element named "Root" to hold it.
class TestMyListView : public scene::Component {
protected:
    void start() override {
        Loading::Hide();
        auto* root = rootOf(object());
        auto* holder = root ? root->find("Root") : nullptr;
        if (!holder) return;
        for (int i = 1; i <= kNumbers; ++i) data_.push_back(i);
        auto& list = holder->make<ui::ListView>();
        list.setRowHeight(kNumberRowHeight);
        // Rows are made empty here and get their text in bindItem, which finds the number by
        // index: row 0 shows "1" and row 12 shows "13".
        list.makeItem = [] {
            auto row = std::make_unique<ui::Label>();
            row->addClass("Item");
            return row;
        };
        list.bindItem = [this](ui::Element& row, std::size_t index) {
            if (auto* label = dynamic_cast<ui::Label*>(&row); label && index < data_.size())
                label->setText(std::to_string(data_[index]));
        };
        // The count is set last, when the numbers and both callbacks are in place for any row the
        // list asks for.
        list.setItemCount(data_.size());
    }

private:
    std::vector<int> data_;
};

class TestUI : public scene::Component {
protected:
    void start() override {
        Loading::Hide();
        auto* root = rootOf(object());
        progressBar_ = root ? dynamic_cast<ui::ProgressBar*>(root->find("Progressbar")) : nullptr;
        if (!progressBar_) log::warn("ProgressBar is null.");
    }
    void update() override {
        progress_ += kProgressStep;
        // The step is added per update and not per second, so the speed follows the frame rate: an
        // advance of 1.0 takes about 100 updates.
        if (progressBar_) progressBar_->setValue(progressBar_->value() + kProgressStep);
    }

private:
    ui::ProgressBar* progressBar_ = nullptr;
    float progress_ = 0;
};

class TestAnimatedContainer : public scene::Component {
protected:
    void start() override {
        Loading::Hide();
        auto* root = rootOf(object());
        container_ = root ? dynamic_cast<ui::AnimatedContainer*>(root->find("Container")) : nullptr;
        if (!container_) return;
        auto first = std::make_unique<ui::Element>();
        first->addClass("FirstItem");
        // Ownership moves into the container, and the element is followed from here on through a
        // handle made from the reference that Add returns.
        first_ = Handle<ui::Element>(&container_->Add(std::move(first), false));
        if (auto* b = dynamic_cast<ui::CommonButton*>(root->find("AddSecond"))) b->clickCallback = [this] { add(); };
        if (auto* b = dynamic_cast<ui::CommonButton*>(root->find("RemoveSecond")))
            b->clickCallback = [this] { remove(); };
    }
    void update() override {
        // An element added without animation keeps its corner on the row's centre until the row is laid out.
        auto* first = first_.get();
        // The width stays at zero until the first layout pass, so this tries again each frame;
        // placed_ then makes the placing happen once.
        if (placed_ || !container_ || !first || first->layout().width <= 0) return;
        container_->LayoutAllElement(0);
        placed_ = true;
    }

private:
    // Each click overwrites the handle, so remove() acts on the light that was added last.
    void add() {
        if (!container_) return;
        addedElement_ = Handle<ui::Element>(&container_->AddNew<TrafficLightView>(true));
    }
    // Does nothing while the handle is empty, as it is before the first add.
    void remove() {
        if (auto* added = addedElement_.get(); added && container_) container_->Remove(*added, true);
    }

    ui::AnimatedContainer* container_ = nullptr;
    Handle<ui::Element> first_, addedElement_;
    bool placed_ = false;
};

/// Type at every size of the theme, in Chinese and in Latin letters, on a white card and on frosted glass over
/// the ground, loaded by its address as a page would be.
class TestFontBlur : public scene::Component {
protected:
    void start() override {
        log::info("Start");
        routines_.start(load());
    }
    // Gives the layout back only if load() got past its await; a load that threw leaves loaded_
    // false and there is nothing to release.
    void onDestroy() override {
        if (loaded_) assets::AssetStore::main().release<ui::LayoutAsset>(kAddress);
    }

private:
    static constexpr const char* kAddress = "TestFontBlur.xml";

    Task<> load() {
        auto layout = co_await assets::AssetStore::main().loadAsync<ui::LayoutAsset>(kAddress);
        // Set before the layout is tested for null, so the release in onDestroy follows from the
        // load having finished and not from what it returned.
        loaded_ = true;
        Loading::Hide();
        // The root is looked up after the await, so that no raw pointer into the document is held
        // while the coroutine is suspended.
        auto* root = rootOf(object());
        if (layout && layout->layout && root) layout->layout->instantiateInto(*root);
    }

    Routines routines_;
    bool loaded_ = false;
};

/// Frosted glass over the ground: the panel blurs the frame behind it, in the tint the page gives it.
class TestGlassUI : public scene::Component {
public:
    explicit TestGlassUI(ui::Colour blurTint) : blurTint_(blurTint) {}

protected:
    void start() override {
        Loading::Hide();
        auto* root = rootOf(object());
        auto* panel = root ? dynamic_cast<ui::BlurPanel*>(root->find("BlurPanel")) : nullptr;
        if (!panel) {
            log::warn("BlurPanel is null.");
            return;
        }
        panel->setTint(blurTint_);
    }

private:
    ui::Colour blurTint_;
};

// Uses the name for both the root object and its document view, and forwards any further arguments
// to the behaviour's constructor. The view and the behaviour must share one object, because
// rootOf() looks for the view on the behaviour's own object.
template <class Behaviour, class... A>
void buildPage(scene::Scene& scene, const char* name, const char* layout, A&&... args) {
    auto& page = scene.addRoot(name);
    page.addComponent<UiDocumentView>(layout, name);
    page.addComponent<Behaviour>(std::forward<A>(args)...);
}

}  // namespace

void buildTestLessonListScene(scene::Scene& scene) {
    buildPage<TestLessonList>(scene, "TestLessonList", "ui/dev/test_lesson_list.xml");
}

void buildTestListViewScene(scene::Scene& scene) {
    buildPage<TestMyListView>(scene, "TestMyListView", "ui/dev/test_list_view.xml");
}

void buildTestProgressScene(scene::Scene& scene) {
    buildPage<TestUI>(scene, "TestUI", "ui/dev/test_progress.xml");
}

void buildTestAnimatedContainerScene(scene::Scene& scene) {
    buildPage<TestAnimatedContainer>(scene, "TestAnimatedContainer", "ui/dev/test_animated_container.xml");
}

void buildTestFontBlurScene(scene::Scene& scene) {
    buildEngineGround(scene);
    // This layout is only the page that receives the other one: TestFontBlur loads its content by
    // address and instantiates it into this root.
    buildPage<TestFontBlur>(scene, "TestFontBlur", "ui/dev/test_page.xml");
}

void buildTestGlassUIScene(scene::Scene& scene) {
    constexpr ui::Colour kGlassTint{0.92f, 0.95f, 1.0f, 1.0f};
    buildEngineGround(scene);
    buildPage<TestGlassUI>(scene, "TestGlassUI", "ui/dev/test_glass_ui.xml", kGlassTint);
}

}  // namespace vesk::content
