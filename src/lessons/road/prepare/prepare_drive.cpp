/*
 * Takes this lesson's own area data from the loaded environment and makes it the current one;
 * without environment data both pointers stay as they were.
 */
#include "lessons/road/prepare/prepare_drive.h"

namespace vesk {

PrepareDrive::PrepareDrive(const LaunchData& launchData) : K3Item(launchData, LessonType::PrepareDrive) {}

void PrepareDrive::OnCreated() {
    K3::OnCreated();
    if (const auto* areas = envData()) {
        prepareDriveEnvData = &areas->PrepareDrive;
        curEnv = prepareDriveEnvData;
    }
}

}  // namespace vesk
