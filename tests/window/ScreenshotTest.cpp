/*
 * Works in a scratch folder under the system's temp directory and checks what ends up on disk. One
 * test decodes the written PNG with stb_image to compare size and pixels, then provokes two
 * failures; the other checks that a name already taken is not handed out again.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/Screenshot.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

TEST(Screenshot, WritesAnOpaquePngTopRowFirstAndReportsFailures) {
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("lapak-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::vector<std::uint8_t> px(4 * 3 * 2, 0);
    px[0] = 255;      // top-left red
    px[3] = 0;        // with no alpha: the picture is still written opaque
    // Pixel 5 is column 2 of row 1 in a picture 3 wide; its blue byte is 4 * 5 + 2 = 22.
    px[4 * 5 + 2] = 255;  // bottom-right blue
    std::string error;
    const fs::path file = dir / "sub" / "shot.png";  // missing folders are made
    ASSERT_TRUE(eng::writePng(file.string(), 3, 2, px, error)) << error;
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
    int w = 0, h = 0, n = 0;
    unsigned char* back = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(back[0], 255);
    EXPECT_EQ(back[3], 255);
    EXPECT_EQ(back[4 * 5 + 2], 255);
    stbi_image_free(back);

    // A folder where the file should be, and too few pixels: clear failures, nothing left behind.
    fs::create_directories(dir / "taken.png");
    EXPECT_FALSE(eng::writePng((dir / "taken.png").string(), 3, 2, px, error));
    EXPECT_NE(error.find("taken.png"), std::string::npos);
    EXPECT_FALSE(fs::exists((dir / "taken.png.part")));
    // 30 x 20 pixels need 2400 bytes, and px holds 24.
    EXPECT_FALSE(eng::writePng((dir / "short.png").string(), 30, 20, px, error));
    EXPECT_FALSE(fs::exists(dir / "short.png"));
    fs::remove_all(dir);
}

TEST(Screenshot, NamesInPlayShotsWithoutOverwriting) {
    const fs::path dir = fs::temp_directory_path() / ("lapak-names-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string first = eng::screenshotName(dir.string());
    EXPECT_EQ(fs::path(first).extension(), ".png");
    // Searching back from position 0 can match only there, so this tests the prefix.
    EXPECT_EQ(fs::path(first).filename().string().rfind("lapak-", 0), 0u);
    { std::ofstream(first).put('x'); }
    EXPECT_NE(eng::screenshotName(dir.string()), first);
    fs::remove_all(dir);
}

}  // namespace
