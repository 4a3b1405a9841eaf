// The news window: the day's entries laid out in pages of a grid, with page keys and a close
// key. The shop computer opens it; until then a script can (`call JendelaBerita.Buka`).
#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/PlatformManager.h"

namespace lapak {

class JendelaBerita final : public eng::Component {
    ENG_COMPONENT(JendelaBerita)
public:
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<eng::SceneObject> panel;        // the window, opened as the full-screen panel
    eng::Ref<eng::SceneObject> parentSpawn;  // the entries
    eng::Ref<eng::Button> buttonSebelumnya;
    eng::Ref<eng::Button> buttonBerikutnya;
    eng::Ref<eng::Button> buttonTutup;
    eng::Ref<eng::Text> textHalaman;
    eng::Ref<eng::SceneObject> textKosong;  // "no news yet", when there are no entries
    int kolom = 3;
    int baris = 4;
    glm::vec2 ukuranSel{292.0f, 108.0f};
    glm::vec2 jarak{12.0f, 10.0f};
    int halaman = 0;

    void Buka();
    void Tutup();
    void Berikutnya();
    void Sebelumnya();
    int jumlahHalaman() const;

    void onStart() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    void layout();
};

}  // namespace lapak
