#pragma once
/// The photos of one deduction as a carousel of three pages that a finger swipes sideways, with a counter such as
/// "1/3". The photos belong to the run; a photo the run has freed, or a page with no photo, shows nothing.

#include <array>
#include <vector>

#include "engine/ui/widgets/label.h"
#include "foundation/ui/element_base.h"
#include "lessons/framework/exam/photo.h"
#include "lessons/framework/views/camera_picture.h"

namespace vesk {

class KoufenRecordImageView : public ui::ElementBase {
public:
    static constexpr const char* RootUSS = "RecordImage";
    static constexpr const char* ItemUSS = "RecordImageItem";
    static constexpr const char* LabelUSS = "RecordImageLabel";
    static constexpr float kDecideDistance = 8;  ///< panel units a drag goes before its direction counts
    static constexpr float kSwipeSpeed = 500;    ///< panel units a second above which a release flips the page
    static constexpr double kSettleMsPerUnit = 0.5;

    /// The three pages by the role they play now.
    enum Page { Left = 0, Center = 1, Right = 2 };

    KoufenRecordImageView();

    void Init() override;
    /// Shows `photos` from the first.
    void SetData(std::vector<PhotoPtr> photos);
    void Release() override;

    int dataIndex() const { return dataIndex_; }
    std::size_t photoCount() const { return record_.size(); }
    const ui::Label& label() const { return *label_; }
    CameraPicture& page(Page role) const { return *pages_[role]; }
    /// The photo a page shows; none when it shows nothing.
    const PhotoPtr& pagePhoto(Page role) const { return pagePhotos_[role]; }
    /// Horizontal offset of a page from the centre's rest place, panel units.
    float offset(Page role) const { return offsets_[role]; }
    float pageWidth() const { return pageWidth_; }
    float pageVelocity() const { return pageVelocity_; }
    bool settling() const { return animation_.get() != nullptr; }

protected:
    void OnPointerDown(ui::PointerEvent& e) override;
    void OnPointerMove(ui::PointerEvent& e) override;
    void OnPointerUp(ui::PointerEvent& e) override;
    void OnPointerCancel(ui::PointerEvent& e) override;

private:
    void fill(Page role);
    void updateCounter();
    void moveAll(float dx);
    void placeAtRest();
    void settle();
    void moveFinished();
    bool onScreen(Page role) const;

    std::array<CameraPicture*, 3> pages_{};
    std::array<PhotoPtr, 3> pagePhotos_;
    std::array<float, 3> offsets_{};
    ui::Label* label_;
    std::vector<PhotoPtr> record_;
    int dataIndex_ = 0;
    float pageWidth_ = 0;
    bool isPointerDown_ = false, isChecked_ = false, ignoreMove_ = false;
    Vec2 touchPos_{0};
    double lastEventMs_ = 0;
    float pageVelocity_ = 0;
    Handle<ui::ValueAnimation> animation_;
    float preValue_ = 0;
};

}  // namespace vesk
