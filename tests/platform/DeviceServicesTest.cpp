/*
 * Checks the permission, camera and package services, each driven by settings values instead of
 * real prompts or hardware. Permission answers travel through a main-thread queue and arrive when
 * it is run. The camera picks its source in Start, reports new frames through Update, and is back
 * to no feed after Stop. Files the camera reads live in the fixture's folder, which is removed
 * after each test.
 */
#include "engine/platform/Camera.h"
#include "engine/platform/Packages.h"
#include "engine/platform/Permissions.h"

#include "TempFolder.h"

#include <fstream>

using namespace engine;

class DeviceServicesTest : public engine::testing::TempFolderTest {};

TEST_F(DeviceServicesTest, PermissionRequestsAnswerFromTheSettingsOnTheMainThread) {
    MainThreadQueue queue;
    Permissions permissions(PermissionSettings{PermissionAnswer::Granted, PermissionAnswer::DeniedForever}, queue);
    std::optional<PermissionAnswer> camera, notifications;
    permissions.Request(Permission::Camera, [&](PermissionAnswer a) { camera = a; });
    permissions.Request(Permission::Notifications, [&](PermissionAnswer a) { notifications = a; });
    // Request only queues the answer, and RunPending delivers it. The callbacks write to these
    // locals by reference, so the queue has to run while they are in scope.
    EXPECT_FALSE(camera);
    queue.RunPending();
    EXPECT_EQ(camera, PermissionAnswer::Granted);
    EXPECT_EQ(notifications, PermissionAnswer::DeniedForever);
    EXPECT_TRUE(permissions.HasPermission(Permission::Camera));
    EXPECT_FALSE(permissions.HasPermission(Permission::Notifications));
}

TEST_F(DeviceServicesTest, CameraFallsBackFromAMissingDeviceToTheImageFile) {
    const auto picture = root / "hand.png";
    PixelImage image{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 0)};
    image.Pixel(0, 0)[0] = 255;
    image.Pixel(0, 0)[3] = 255;
    const auto png = EncodePng(image);
    // The temporary stream closes at the end of this statement, so the whole PNG is on disk before
    // the camera opens it.
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    // Nothing creates video9 in the fresh folder, so Auto finds no device and moves on to the
    // picture.
    DeviceCamera camera(CameraSettings{CameraSource::Auto, (root / "video9").string(), picture.string()});
    ASSERT_TRUE(camera.Start());
    EXPECT_EQ(camera.feed(), CameraFeed::Image);
    EXPECT_TRUE(camera.isPlaying());
    EXPECT_EQ(camera.width(), 3);
    EXPECT_EQ(camera.height(), 2);
    EXPECT_TRUE(camera.Update());
    EXPECT_FALSE(camera.Update());  // a still picture changes once
    EXPECT_EQ(camera.pixels().Pixel(0, 0)[0], 255);
    camera.Pause();
    EXPECT_FALSE(camera.isPlaying());
    camera.Stop();
    EXPECT_EQ(camera.feed(), CameraFeed::None);
}

TEST_F(DeviceServicesTest, CameraWithNothingToShowDoesNotStart) {
    struct Case {
        CameraSource source;
        std::string image;
    };
    // The None case names an image to show that an image path alone does not start the camera.
    for (const Case& c : {Case{CameraSource::Auto, ""}, Case{CameraSource::None, "/tmp/x.png"},
                          Case{CameraSource::Device, ""}, Case{CameraSource::Image, (root / "absent.png").string()}}) {
        DeviceCamera camera(CameraSettings{c.source, (root / "video9").string(), c.image});
        EXPECT_FALSE(camera.Start()) << static_cast<int>(c.source);
        EXPECT_EQ(camera.feed(), CameraFeed::None);
        EXPECT_FALSE(camera.Update());
    }
}

TEST_F(DeviceServicesTest, OnlyThePackagesTheSettingsListAreInstalledOnTheDesktop) {
    Settings settings;
    EXPECT_FALSE(IsPackageInstalled(settings, "com.nivetta.other"));
    settings.installedApps = {"com.nivetta.other"};
    EXPECT_TRUE(IsPackageInstalled(settings, "com.nivetta.other"));
    // "com.nivetta" is a prefix of the listed name, so this holds only if whole names are
    // compared.
    EXPECT_FALSE(IsPackageInstalled(settings, "com.nivetta"));
    EXPECT_EQ(CurrentPackageName(settings), "com.nivetta.game");
}
