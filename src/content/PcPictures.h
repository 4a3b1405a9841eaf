// The computer's pictures, painted in code: the wallpapers (a landscape each) and the app icons.
#pragma once

#include <string>

namespace lapak::pcpictures {

inline constexpr int kJumlahWallpaper = 8;
// "Wallpaper0" ... "Wallpaper7".
std::string wallpaperName(int i);
// "IkonBerita", "IkonBank", ...: one per desktop app, white on clear (the image tints it).
inline constexpr const char* kIcons[] = {"IkonBerita", "IkonBank", "IkonNama", "IkonSkill",
                                         "IkonWallpaper", "IkonGratis", "IkonRoda"};

// Adds the makers to the picture library; each is painted the first time it is drawn.
void addPictures();
// Paints them all now (the benchmark's one-time cost).
void paintAll();

}  // namespace lapak::pcpictures
