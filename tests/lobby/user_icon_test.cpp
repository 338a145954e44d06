// The avatar file: the packaged avatar until a picture is saved, then the saved one, replaced as a whole.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

#include "engine/ui/image/image_loader.h"
#include "lobby/user_icon_utils.h"

namespace vesk::lobby {
namespace {

TEST(UserIconUtils, ThePackagedAvatarStandsInUntilAPictureIsSaved) {
    auto folder = std::filesystem::temp_directory_path() / "vesk-user-icon-test";
    // Clears what an interrupted run may have left, because an old avatar file would count as a
    // saved picture and hide the packaged one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A static setting shared by every user of UserIconUtils, so each test points it at its own
    // folder and clears it at the end.
    UserIconUtils::dataFolder = folder;
    EXPECT_EQ(UserIconUtils::GetUserIcon(), UserIconUtils::kPackagedIcon);

    // The second save is shorter than the first on purpose: written over the old bytes without
    // truncation, the file would read 01 02 'N' 'G'. Neither array is a whole picture, so
    // SaveUserIcon takes bytes as they are, unlike SavePicture.
    const std::array<std::byte, 4> first{std::byte{0x89}, std::byte{'P'}, std::byte{'N'}, std::byte{'G'}};
    const std::array<std::byte, 2> second{std::byte{1}, std::byte{2}};
    ASSERT_TRUE(UserIconUtils::SaveUserIcon(first));
    ASSERT_TRUE(UserIconUtils::SaveUserIcon(second));
    EXPECT_EQ(UserIconUtils::GetUserIcon(), UserIconUtils::LocalPath().string());
    std::ifstream in(UserIconUtils::LocalPath(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string("\x01\x02", 2)) << "a save replaces the whole file";

    // The save does not create the folder; it returns false, and the caller has to look at the
    // result.
    UserIconUtils::dataFolder = folder / "missing";
    EXPECT_FALSE(UserIconUtils::SaveUserIcon(first)) << "a folder that is not there refuses the save";
    UserIconUtils::dataFolder.clear();
    std::filesystem::remove_all(folder);
}

TEST(UserIconUtils, ADownloadedPictureIsSavedAsPngAtItsOwnSize) {
    auto folder = std::filesystem::temp_directory_path() / "vesk-user-icon-picture-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    UserIconUtils::dataFolder = folder;
    // Three by two pixels at four bytes each make 24 bytes. Unequal sides would show a swap of
    // width and height.
    render::Image picture{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 200)};
    // An empty string from savePng means success; otherwise it holds the error.
    ASSERT_EQ(image::savePng(picture, folder / "download.png"), "");
    std::ifstream in(folder / "download.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // A web page in place of a picture is refused before anything is written, so a failed download
    // leaves the avatar as it was.
    EXPECT_FALSE(UserIconUtils::SavePicture("<html>not found</html>"));
    EXPECT_FALSE(std::filesystem::exists(UserIconUtils::LocalPath())) << "no picture, no file";
    ASSERT_TRUE(UserIconUtils::SavePicture(bytes));
    auto saved = image::loadImage(UserIconUtils::GetUserIcon());
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(saved.image.width, 3);
    EXPECT_EQ(saved.image.height, 2);
    UserIconUtils::dataFolder.clear();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vesk::lobby
