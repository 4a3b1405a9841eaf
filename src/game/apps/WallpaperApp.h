// The computer's wallpaper app: browse the wallpapers, buy random draws that unlock them, and
// apply an unlocked one to the desktop and to the picture on the shop's wall.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/Uang.h"

namespace lapak {

class WallpaperApp final : public eng::Component {
    ENG_COMPONENT(WallpaperApp)
public:
    eng::Ref<eng::SceneObject> btnGacha;  // the draw area, shown while a locked one is previewed
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::Image> imageAppWallpaper;     // the app's preview
    eng::Ref<eng::MeshRenderer> spriteRenderer;  // the picture on the shop's wall
    eng::Ref<eng::Image> imageTabletWallpaper;  // the desktop background
    eng::Ref<eng::Button> buttonUse;
    eng::Ref<eng::Text> textButton;
    eng::Ref<eng::Button> buttonNext;
    eng::Ref<eng::Button> buttonPrevious;
    std::vector<std::string> spriteWallpaper;  // picture names, by index
    eng::Ref<eng::Button> buttonGacha;
    eng::Ref<eng::Image> imageGacha;  // the wallpaper the last draw won
    eng::Ref<eng::Image> imageBlock;  // the cover over it, uncovered by its fill
    eng::Ref<Uang> uang;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    int selected = 0;
    float harga = 10.0f;

    void LoadWallpaper();
    void Gacha();
    void UseWallpaper();
    void GantiPreview();
    void Previous();
    void Next();

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    int count() const { return static_cast<int>(spriteWallpaper.size()); }
    bool unlocked(int i) const;
    // The state record's choice as an index that names a wallpaper.
    int applied() const;
    void show(int i);
    eng::Routine unlockDrawAfter(float seconds);
};

}  // namespace lapak
