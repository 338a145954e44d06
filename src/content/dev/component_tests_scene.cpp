#include "content/dev/component_tests_scene.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/list_view.h"
#include "engine/ui/widgets/progress_bar.h"
#include "foundation/loading/loading.h"
#include "lobby/ui/lesson_list_view.h"

namespace vesk::content {

namespace {

constexpr int kLessons = 20;
constexpr int kNumbers = 13;
constexpr float kNumberRowHeight = 100;
constexpr float kProgressStep = 0.01f;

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
        for (const auto& l : lessons_) items_.push_back(&l);
        auto* root = rootOf(object());
        listView_ = root ? dynamic_cast<ui::LessonListView*>(root->find("Root")) : nullptr;
        if (!listView_) return;
        listView_->OnItemClicked = [this](std::int32_t index) {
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
        list.makeItem = [] {
            auto row = std::make_unique<ui::Label>();
            row->addClass("Item");
            return row;
        };
        list.bindItem = [this](ui::Element& row, std::size_t index) {
            if (auto* label = dynamic_cast<ui::Label*>(&row); label && index < data_.size())
                label->setText(std::to_string(data_[index]));
        };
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
        if (progressBar_) progressBar_->setValue(progressBar_->value() + kProgressStep);
    }

private:
    ui::ProgressBar* progressBar_ = nullptr;
    float progress_ = 0;
};

template <class Behaviour>
void buildPage(scene::Scene& scene, const char* name, const char* layout) {
    auto& page = scene.addRoot(name);
    page.addComponent<UiDocumentView>(layout, name);
    page.addComponent<Behaviour>();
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

}  // namespace vesk::content
