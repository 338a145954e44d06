#pragma once
/// The tile of the lesson list and of the exam-site list: a picture, a title and, by its mode, the learner's
/// proficiency with a coloured top border, the city of an exam-site entry, a download bar or selection marks.

#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/element.h"
#include "foundation/data/asset_ref.h"
#include "foundation/data/lesson_type.h"

namespace vesk::ui {

class Label;
class ProgressBar;

/// A plain element holding one label; the city caption of an exam-site entry tile.
class AddingView : public Element {
public:
    AddingView();
    void setText(std::string text);
    std::string_view text() const override;
    bool show() const;
    void setShow(bool show);

private:
    Label* label_;
};

/// A download progress bar from 0 to 1.
class DownloadProgressBar : public Element {
public:
    DownloadProgressBar();
    float progress() const;
    void setProgress(float value);

private:
    ProgressBar* bar_;
};

class LessonItemView : public Element {
public:
    enum class Mode : std::int32_t { NormalLesson = 0, RealEnvLessonEntry = 1, RealEnvLesson = 2, ToBeContined = 3 };

    static constexpr const char* kRootUss = "LessonItem";
    static constexpr const char* kImageUss = "LessonItem_Image";
    static constexpr const char* kImageToBeContinuedUss = "LessonItem_Image_ToBeContined";
    static constexpr const char* kBackgroundUss = "LessonItem_Background";
    static constexpr const char* kTopBorderUss = "LessonItem_TopBorder";
    static constexpr const char* kLabelUss = "LessonItem_Label";
    static constexpr const char* kCityLabelUss = "LessonItem_CityLabel";
    static constexpr const char* kExpLabelUss = "LessonItem_ExpLabel";
    static constexpr const char* kSelectedBottomLineUss = "LessonItem_SelectedBottomLine";
    static constexpr const char* kSelectedArrowUss = "LessonItem_SelectedArrow";
    static constexpr const char* kToBeContinuedUss = "LessonItem_ToBeContinuedText";
    static constexpr const char* kToBeContinuedText = "更多课程 敬请期待";

    /// Top-border tints by proficiency: below 50, 50 to 89, 90 and above; and after a reset.
    static constexpr Colour Blue{111 / 255.0f, 180 / 255.0f, 1 / 255.0f, 1};
    static constexpr Colour Orange{95 / 255.0f, 115 / 255.0f, 246 / 255.0f, 1};
    static constexpr Colour Purple{0, 32 / 255.0f, 128 / 255.0f, 1};
    static constexpr Colour Default{0, 32 / 255.0f, 128 / 255.0f, 1};

    LessonItemView();

    void SetMode(Mode mode);
    Mode mode() const { return mode_; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const AssetRef& image() const { return image_; }
    /// The same reference changes nothing; one that names nothing keeps the picture shown.
    void setImage(const AssetRef& image);
    std::int32_t exp() const { return expValue_; }
    /// Tints the top border by the value and writes "熟练度N" above 0; the same value changes nothing.
    void setExp(std::int32_t value);
    const std::string& cityName() const { return cityNameValue_; }
    void setCityName(std::string name);
    float progress() const { return progressValue_; }
    void setProgress(float value);
    LessonType lesson() const { return lesson_; }
    void setLesson(LessonType lesson) { lesson_ = lesson; }

    void SetSelected(bool isSelected);
    bool selected() const { return selected_; }
    void ShowProgressBar(bool show);
    /// Back to no proficiency and the default tint.
    void Reset();
    /// The centre of the picture in panel units.
    Vec2 GetExpTextPos() const;

    std::int32_t index = -1;
    std::function<void(std::int32_t)> ClickCallback;

    Element& topBorder() const { return *topBorder_; }
    Label* expLabel() const { return expLabel_; }
    AddingView* cityNameView() const { return cityNameView_; }

private:
    void showCity(bool show);
    void showExp(bool show);

    Mode mode_ = Mode::NormalLesson;
    Label* label_;
    Element* imageView_;
    Element* backgroundView_;
    Element* topBorder_;
    std::string title_;
    AssetRef image_;
    std::int32_t expValue_ = -1;
    std::string cityNameValue_;
    float progressValue_ = -1;
    LessonType lesson_ = LessonType::Invalid;
    AddingView* cityNameView_ = nullptr;
    DownloadProgressBar* progressBar_ = nullptr;
    Label* expLabel_ = nullptr;
    Element* selectedBottomLine_ = nullptr;
    Element* selectedArrow_ = nullptr;
    Label* toBeContinued_ = nullptr;
    bool selected_ = false;
    Connection click_;
};

}  // namespace vesk::ui
