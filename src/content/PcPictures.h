// The computer's pictures, painted in code: the wallpapers (a landscape each) and the app icons.
#pragma once

#include <string>

namespace lapak::pcpictures {

inline constexpr int kJumlahWallpaper = 8;
// Width over height the wallpapers are painted at: between the desktop's screen (1.44) and the
// 16:9 previews and the frame in the shop, so a sun is near round in all of them.
inline constexpr float kWallpaperAspect = 1.6f;
// "Wallpaper0" ... "Wallpaper7".
std::string wallpaperName(int i);
// "IkonBerita", "IkonBank", ...: one per desktop app, white on clear (the image tints it).
inline constexpr const char* kIcons[] = {"IkonBerita", "IkonBank", "IkonNama", "IkonSkill",
                                         "IkonWallpaper", "IkonGratis", "IkonRoda"};

// "SkillJalan", ...: the upgrade cards' icons, by skill number (0 to 12), white on clear.
inline constexpr int kJumlahIkonSkill = 13;
std::string skillIconName(int skill);

// Adds the makers to the picture library; each is painted the first time it is drawn. `fresh`
// replaces makers already there, so the next use paints anew.
void addPictures(bool fresh = false);
// Paints them all now (the benchmark's one-time cost; `fresh` paints even those painted before).
void paintAll(bool fresh = false);

}  // namespace lapak::pcpictures
