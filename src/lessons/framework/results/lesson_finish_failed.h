#pragma once
/// The page of a failed run: the headline, the deductions with the photos of the selected one, the run's facts and
/// the buttons. It keeps the run's records until it is released, and takes pointers so that the camera stays put.

#include <array>
#include <functional>
#include <memory>

#include "engine/ui/widgets/label.h"
#include "foundation/ui/element_base.h"
#include "lessons/framework/exam/exam_data.h"
#include "lessons/framework/results/finish_buttons.h"
#include "lessons/framework/results/kou_fen_record_list_view.h"
#include "lessons/framework/results/koufen_record_image_view.h"
#include "lessons/framework/results/run_info_labels.h"

namespace vesk {

class LessonFinish_Failed : public ui::ElementBase {
public:
    static constexpr const char* RootUSS = "LessonFinishFailed";
    static constexpr const char* TitleUSS = "LessonFinishFailed_Title";
    static constexpr const char* BackgroundUSS = "LessonFinishFailed_Background";
    static constexpr const char* BottomButtonsUSS = "LessonFinishFailed_BottomButtons";
    static constexpr const char* BasicInfoUSS = "BasicInfoContainer";
    static constexpr const char* BasicInfoLabelUSS = "BasicInfoLabel";
    static constexpr const char* RecordContainerUSS = "RecordContainer";
    static constexpr double kFadeStepMs = 400;  ///< between one label's or row's fade and the next

    LessonFinish_Failed();

    /// Without `basicInfo` the texts stay as they were; the records are shown from the first.
    void SetInfo(const LessonFinishBasicInfo* basicInfo, std::span<const BottomButtonInfo> buttons, ExamDataPtr run);
    void AnimShow();
    void ReStart() {}
    /// Frees the kept run's photos and lets go of it.
    void Release() override;

    ui::Label& title() const { return *title_; }
    const std::array<ui::Label*, 4>& infoLabels() const { return info_->labels(); }
    KouFenRecordListView& recordList() const { return *recordList_; }
    KoufenRecordImageView& recordImage() const { return *recordImage_; }
    FinishButtons& buttons() const { return *buttons_; }
    /// The kept run's deductions; none before the first run and after `Release`.
    const KouFenRecord* kouFenRecord() const { return run_ ? &run_->kouFenRecord() : nullptr; }
    std::function<void(LessonFinishElementType)> buttonCallback;

private:
    void onListSelectedChanged(int index);

    ui::Element* background_;
    ui::Label* title_;
    ui::Element* recordContainer_;
    KoufenRecordImageView* recordImage_;
    KouFenRecordListView* recordList_;
    std::unique_ptr<RunInfoLabels> info_;
    std::unique_ptr<FinishButtons> buttons_;
    ExamDataPtr run_;
};

}  // namespace vesk
