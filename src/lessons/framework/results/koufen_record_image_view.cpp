/*
 * Slides three reused pages under a finger and turns the drag into steps through the photo list. A
 * press stops any running animation, moves shift all pages together, and a release goes to settle,
 * which picks a page and brings it to the centre; moveFinished then changes the index, rotates the
 * roles and refills one page. Both pages_ and pagePhotos_ are indexed by role, so they must be
 * rotated alike.
 */
#include "lessons/framework/results/koufen_record_image_view.h"

#include <cmath>

#include "engine/core/log.h"
#include "foundation/ui/animated_row.h"

namespace vesk {

KoufenRecordImageView::KoufenRecordImageView() : ui::ElementBase(true, true, "KoufenRecordImageView") {
    addClass(RootUSS);
    for (int i = 0; i < 3; ++i) {
        auto& page = make<CameraPicture>();
        page.setName(fmt::format("page{}", i + 1));
        page.addClass(ItemUSS);
        page.setPickingMode(ui::PickingMode::Ignore);
        page.setScaleMode(ui::ScaleMode::Fill);
        pages_[static_cast<std::size_t>(i)] = &page;
    }
    label_ = &make<ui::Label>("1/3");
    label_->addClass(LabelUSS);
    label_->setPickingMode(ui::PickingMode::Ignore);
}

void KoufenRecordImageView::Init() {
    ElementBase::Init();
    // The width is 0 until here, so if SetData ran earlier it put all pages at 0; placing them
    // again spreads them out.
    pageWidth_ = pages_[Center]->layout().width;
    placeAtRest();
}

void KoufenRecordImageView::SetData(std::vector<PhotoPtr> photos) {
    record_ = std::move(photos);
    dataIndex_ = 0;
    if (auto* running = animation_.get()) running->stop();
    animation_.reset();
    for (auto role : {Left, Center, Right}) fill(role);
    updateCounter();
    placeAtRest();
}

void KoufenRecordImageView::Release() {
    ElementBase::Release();
    if (auto* running = animation_.get()) running->stop();
    animation_.reset();
    for (auto* page : pages_) page->Clear();
    for (auto& photo : pagePhotos_) photo.reset();
    record_.clear();
}

void KoufenRecordImageView::fill(Page role) {
    // With dataIndex_ 2, Left takes photo 1 and Right photo 3; with dataIndex_ 0, Left gets -1 and
    // is cleared.
    auto index = dataIndex_ + static_cast<int>(role) - static_cast<int>(Center);
    auto& page = *pages_[role];
    // A page with nothing to show is cleared, never left with the picture it had.
    if (index < 0 || index >= static_cast<int>(record_.size()) || !record_[static_cast<std::size_t>(index)]) {
        page.Clear();
        pagePhotos_[role].reset();
        return;
    }
    pagePhotos_[role] = record_[static_cast<std::size_t>(index)];
    // Read at each paint: a photo freed meanwhile shows nothing.
    page.SetSource([photo = pagePhotos_[role]] { return photo->texture(); });
}

void KoufenRecordImageView::updateCounter() {
    auto count = record_.size();
    // Counts from one for the reader, so index 0 of 3 gives "1/3"; an empty list gives "0/0".
    label_->setText(fmt::format("{}/{}", count ? dataIndex_ + 1 : 0, count));
}

void KoufenRecordImageView::moveAll(float dx) {
    for (std::size_t i = 0; i < 3; ++i) {
        offsets_[i] += dx;
        pages_[i]->setStyle(ui::StyleProperty::Translate,
                            ui::LengthPair{ui::Length::px(offsets_[i]), ui::Length::px(0)});
    }
}

void KoufenRecordImageView::placeAtRest() {
    const std::array<float, 3> rest{-pageWidth_, 0, pageWidth_};
    for (std::size_t i = 0; i < 3; ++i) offsets_[i] = rest[i];
    // A move by zero writes the offsets just set to the pages' styles.
    moveAll(0);
}

bool KoufenRecordImageView::onScreen(Page role) const {
    // Strictly less than half: at a width of 600 an offset of 299 counts and 300 does not, so two
    // pages exactly half-way both fail.
    return std::abs(offsets_[role]) < pageWidth_ * 0.5f;
}

void KoufenRecordImageView::OnPointerDown(ui::PointerEvent& e) {
    pageVelocity_ = 0;
    // Set before the animation is stopped, because moveFinished does nothing while a finger is
    // down. The offsets stay where the animation left them and the drag goes on from there.
    isPointerDown_ = true;
    touchPos_ = e.position;
    lastEventMs_ = e.timeMs;
    isChecked_ = false;
    ignoreMove_ = false;
    if (auto* running = animation_.get()) running->stop();
    animation_.reset();
}

void KoufenRecordImageView::OnPointerMove(ui::PointerEvent& e) {
    if (!isPointerDown_) return;
    double elapsedMs = e.timeMs - lastEventMs_;
    // Updated even while the direction is undecided, so the first move that counts is timed over
    // its own interval alone.
    lastEventMs_ = e.timeMs;
    if (!isChecked_) {
        auto away = e.position - touchPos_;
        // Compares squares: a drag of (5, 6) gives 61 against 64 and waits, (6, 6) gives 72 and
        // fixes the direction until the next press.
        if (glm::dot(away, away) <= kDecideDistance * kDecideDistance) return;
        isChecked_ = true;
        ignoreMove_ = !ui::IsHorizontal(touchPos_, e.position);
    }
    if (ignoreMove_ || record_.size() <= 1) return;
    float dx = e.delta.x;
    // Two moves in one instant keep the speed measured before.
    if (elapsedMs > 0) pageVelocity_ = dx / static_cast<float>(elapsedMs / 1000.0);
    // Neither end goes past its rest place.
    float centre = offsets_[Center];
    // With the centre at -10 on the first photo, a dx of 30 would end at 20, so it is cut to 10
    // and the page stops at 0.
    if (dataIndex_ == 0 && centre + dx > 0) dx = -centre;
    if (dataIndex_ == static_cast<int>(record_.size()) - 1 && centre + dx < 0) dx = -centre;
    moveAll(dx);
}

void KoufenRecordImageView::OnPointerUp(ui::PointerEvent&) {
    if (!isPointerDown_) return;
    isPointerDown_ = false;
    settle();
}

void KoufenRecordImageView::OnPointerCancel(ui::PointerEvent&) {
    if (!isPointerDown_) return;
    isPointerDown_ = false;
    settle();
}

void KoufenRecordImageView::settle() {
    bool first = dataIndex_ == 0;
    // With no photos this compares 0 with -1, so first and last both hold and no flick can flip.
    bool last = dataIndex_ >= static_cast<int>(record_.size()) - 1;
    std::optional<Page> target;
    // A fast flick wins over position: it brings in the neighbour even if that page has hardly
    // moved.
    if (pageVelocity_ > kSwipeSpeed && !first)
        target = Left;
    else if (pageVelocity_ < -kSwipeSpeed && !last)
        target = Right;
    if (!target) {
        // The page on screen; failing that, the one nearest its rest place, so that nothing stays half-way.
        for (auto role : {Center, Left, Right})
            if (!target && onScreen(role)) target = role;
        if (!target) {
            target = Center;
            for (auto role : {Left, Right})
                if (std::abs(offsets_[role]) < std::abs(offsets_[*target])) target = role;
        }
    }
    // At a width of 600 and a drag of -400, Right lies at 200 and is the target: all pages move by
    // -200 in 100 ms, which puts it at 0.
    float distance = offsets_[*target];
    if (distance == 0) {
        moveFinished();
        return;
    }
    preValue_ = 0;
    auto durationMs = std::ceil(std::abs(distance) * kSettleMsPerUnit);
    // The animation ends with this element, so it may use it throughout.
    animation_ = animate<float>(
        0, -distance, durationMs,
        [this](const float& value) {
            // The animation gives the total so far but moveAll wants a step: values of -50 and
            // then -120 move the pages by -50 and -70.
            moveAll(value - preValue_);
            preValue_ = value;
        },
        ui::TimingFunction::OutQuad);
    if (auto* running = animation_.get())
        running->onCompleted([this] {
            animation_.reset();
            moveFinished();
        });
}

void KoufenRecordImageView::moveFinished() {
    if (isPointerDown_) return;
    log::info("Move Finished.");
    auto last = static_cast<int>(record_.size()) - 1;
    if (onScreen(Left) && dataIndex_ > 0) {
        --dataIndex_;
        log::info("Index -1");
        // The old Left becomes Center and the old Center becomes Right; the old Right, out of
        // view, is reused as the new Left, the one page that needs filling.
        pages_ = {pages_[Right], pages_[Left], pages_[Center]};
        pagePhotos_ = {pagePhotos_[Right], pagePhotos_[Left], pagePhotos_[Center]};
        fill(Left);
    } else if (onScreen(Right) && dataIndex_ < last) {
        ++dataIndex_;
        log::info("Index +1");
        pages_ = {pages_[Center], pages_[Right], pages_[Left]};
        pagePhotos_ = {pagePhotos_[Center], pagePhotos_[Right], pagePhotos_[Left]};
        fill(Right);
    }
    updateCounter();
    // The offsets belong to roles and were not rotated, so they are set anew to match the pages'
    // new roles.
    placeAtRest();
}

}  // namespace vesk
