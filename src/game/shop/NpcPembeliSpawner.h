// Brings the buyers: one second after the start and then every ten, a new buyer at one of the
// two street spawn points, heading for a random entry point, while fewer than maxNpcPembeli are
// on their way in. Also holds the shop's stands for the buyers to claim, in their order.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "game/core/GameVariable.h"
#include "game/shop/DisplayBarang.h"

namespace lapak {

class NpcPembeli;
class DialogPembeliHandler;

class NpcPembeliSpawner final : public eng::Component {
    ENG_COMPONENT(NpcPembeliSpawner)
public:
    eng::TemplateRef npcPembeliPrefab;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::SceneObject> posisiSpawn1;
    eng::Ref<eng::SceneObject> posisiSpawn2;
    eng::RefList<eng::SceneObject> tujuanAwal;
    int jumlahSpawn = 0;
    static NpcPembeliSpawner* Instance;
    // Handed to every buyer: the stands in the order they are tried, the talk, the player.
    eng::RefList<DisplayBarang> listDisplay;
    eng::Ref<DialogPembeliHandler> dialogPembeliHandler;
    eng::Ref<eng::SceneObject> player;
    eng::Ref<eng::SceneObject> parent;  // where the buyers go in the scene

    static constexpr float kDetikPertama = 1.0f;
    static constexpr float kDetikJeda = 10.0f;

    void SpawnPembeli();
    // The first stand in play that holds an item and has no buyer, claimed for the caller;
    // null when none. A gap in the list is skipped (told once in the developer log).
    DisplayBarang* KlaimDisplay();
    // Called by a buyer that turns for home (or leaves without doing so).
    void PembeliPulang();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    bool warnedGap_ = false;
    bool warnedSetup_ = false;
};

}  // namespace lapak
