// The Subject 3 exam-site window as a learner uses it on the developer page that opens it: the built-in site,
// and a road site chosen only once its content is downloaded and checked.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "drive_fixture.h"
#include "foundation/settings/local_data.h"

namespace vesk {
namespace {

class SiteSelect : public testing::DriveFixture<> {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        start();
        run("scene site-select-k3");
        driver_->step(120);
    }
};

TEST_F(SiteSelect, ARoadSiteIsChosenOnceItsContentPassedItsCheck) {
    EXPECT_TRUE(showsText("广州科目三考场"));
    EXPECT_TRUE(showsText("内置默认考场"));
    run("tap 示例广州科目三考场");
    driver_->step(150);  // the check page's rows, verdict and buttons
    EXPECT_TRUE(showsText("提示：您的设备性能较低, 运行照片级场景时画面会有卡顿。"));
    EXPECT_EQ(LocalData::Instance().K3SelectedRealEnv().envId, 0u) << "nothing is chosen before the check";
    run("tap 继续");
    driver_->step(30);
    run("tap 下载");
    // The digest is computed on a worker, in wall time.
    bool chosen = driver_->stepUntil(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return LocalData::Instance().K3SelectedRealEnv().envId == 9301;
        },
        6000);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(std::filesystem::exists(data_ / "9301.bytes"));
    driver_->step(20);
    EXPECT_TRUE(showsText("场地切换为 示例广州科目三考场"));
}

}  // namespace
}  // namespace vesk
