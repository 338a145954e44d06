/*
 * Builds the failed page's elements once in the constructor and refills them through SetInfo.
 * SetInfo keeps the run in run_, and the photos and row fades find their records through it, so it
 * has to come before AnimShow. Selecting a row leads back through onListSelectedChanged to the
 * photos.
 */
#include "lessons/framework/results/lesson_finish_failed.h"

#include "engine/core/signal.h"
#include "lessons/framework/results/lesson_finish_ui.h"

namespace vesk {

LessonFinish_Failed::LessonFinish_Failed() : ui::ElementBase(true, true, "LessonFinish_Failed") {
    addClass(RootUSS);
    background_ = &make<ui::Element>();
    background_->setName("Background");
    background_->addClass(BackgroundUSS);
    title_ = &makeInfoLabel(*background_, "Title", TitleUSS);
    recordContainer_ = &background_->make<ui::Element>();
    recordContainer_->setName("RecordContainer");
    recordContainer_->addClass(RecordContainerUSS);
    recordImage_ = &recordContainer_->make<KoufenRecordImageView>();
    recordImage_->setName("image");
    recordList_ = &recordContainer_->make<KouFenRecordListView>();
    recordList_->setName("List");
    recordList_->selectedChangedCallback = [this](int index) { onListSelectedChanged(index); };
    info_ = std::make_unique<RunInfoLabels>(*background_, BasicInfoUSS, BasicInfoLabelUSS);
    // The tapped button reports its metaData as a plain int; the cast turns it back into the enum,
    // so 1 arrives as PlayAgain.
    buttons_ = std::make_unique<FinishButtons>(*background_, BottomButtonsUSS, [this](int meta) {
        invokeSlot(buttonCallback, static_cast<LessonFinishElementType>(meta));
    });
}

void LessonFinish_Failed::SetInfo(const LessonFinishBasicInfo* basicInfo, std::span<const BottomButtonInfo> buttons,
                                  ExamDataPtr run) {
    if (basicInfo) {
        title_->setText(basicInfo->title);
        info_->Set(*basicInfo);
    }
    // After the move `run` is empty, so the code below reads run_. The list gets a pointer to the
    // records that shares ownership of the whole run.
    run_ = std::move(run);
    // The list reads the run's records as they are now, so a restart's freeing shows as an empty table.
    recordList_->SetData(run_ ? std::shared_ptr<const KouFenRecord>(run_, &run_->kouFenRecord()) : nullptr);
    // The list starts on its first row, so the photos are the first record's, or none at all.
    if (auto* records = kouFenRecord(); records && !records->records().empty())
        recordImage_->SetData(records->records().front().photos);
    else
        recordImage_->SetData({});
    buttons_->Apply(buttons);
}

// Delays count from 1: the first label starts after 400 ms and the fourth after 1600 ms.
void LessonFinish_Failed::AnimShow() {
    const auto& labels = info_->labels();
    for (std::size_t k = 1; k <= labels.size(); ++k)
        LessonFinishUI::AnimAlpha(*labels[k - 1], kFadeStepMs * static_cast<double>(k));
    // Rows count from 1 again, so the first row fades in together with the first label.
    auto* records = kouFenRecord();
    auto count = records ? records->records().size() : 0;
    for (std::size_t k = 1; k <= count; ++k)
        if (auto* row = recordList_->rowFor(static_cast<int>(k - 1)))
            LessonFinishUI::AnimAlpha(*row, kFadeStepMs * static_cast<double>(k));
}

// An index outside the records, such as -1, leaves the current photos in place.
void LessonFinish_Failed::onListSelectedChanged(int index) {
    auto* kept = kouFenRecord();
    if (!kept) return;
    const auto& records = kept->records();
    if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return;
    recordImage_->SetData(records[static_cast<std::size_t>(index)].photos);
}

// The views let go while run_ still holds the records; afterwards kouFenRecord returns null.
void LessonFinish_Failed::Release() {
    recordImage_->Release();
    recordList_->Release();
    if (run_) run_->Release();
    run_.reset();
}

}  // namespace vesk
