// One warehouse: its designer settings, the info card while aimed at, the entry checks that
// start its auction, its lot (loose items, boxes, trash bags placed inside it) and the won,
// lost and new-day states with the grill door.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/items/ItemList.h"
#include "game/items/Items.h"
#include "game/items/SelectRarity.h"
#include "game/player/Interactable.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

class KeteranganGudang;
class MekanikLelang;

class Gudang final : public eng::Component, public Interactable {
    ENG_COMPONENT(Gudang)
public:
    bool tutorRusak = false;
    eng::Ref<TutorialManager> tutorialManager;
    eng::Ref<Items> items;               // the repair tutorial's electronic item
    eng::Ref<eng::Animator> animator;    // the grill door's
    eng::Ref<ItemList> itemList;
    eng::TemplateRef kardusPrefab;
    eng::TemplateRef sampahPrefab;
    int levelGudang = 1;
    int jamBuka = 8;
    int jamTutup = 12;
    float hargaMulai = 100.0f;
    std::string kualitas;
    std::string textKualitas;
    std::vector<int> chanceJumlahItem{3, 6};
    // Shared with every box and trash bag of the lot: they hold the same list, not a copy.
    std::shared_ptr<std::vector<float>> chanceRarity =
        std::make_shared<std::vector<float>>(std::vector<float>{70, 20, 7, 2.5f, 0.5f});
    eng::Ref<eng::SceneObject> tukangLelang;
    eng::RefList<eng::SceneObject> npcLelang;
    eng::Ref<eng::SceneObject> posisiPlayer;
    static constexpr const char* Open = "open";
    eng::RefList<eng::SceneObject> listSpawnItem;
    eng::RefList<eng::SceneObject> listSpawnKardus;
    eng::RefList<eng::SceneObject> listSpawnSampah;
    eng::Ref<eng::BoxCollider> boxCollider;
    bool sudahDiLelang = false;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<KeteranganGudang> keteranganGudang;
    eng::Ref<MekanikLelang> mekanikLelang;

    void Hover() override;
    void InteraksiGudang();
    // The interaction ray's interact control.
    void Interact() override { InteraksiGudang(); }
    void InteraksiTralis(bool open);
    void SpawnSemua();
    void MenangGudang();
    void KalahGudang();
    void ResetGudang();

    void SpawnItems();
    void SpawnKardus();
    void SpawnSampah();
    void SpawnElektronik();
    // A point inside `bounds`, a tenth of the width and depth away from the walls, at y = 1.
    glm::vec3 GetRandomPositionInBounds(const eng::Bounds& bounds);
    ItemRarity SelectRarity(const RarityChances& rarityChances);

    // The world-space box of the warehouse's own rendered mesh (its position alone without one).
    eng::Bounds worldBounds() const;

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    eng::SceneObject* place(const eng::TemplateRef& prefab, glm::vec3 position);
    void placeItem(Items& entry, glm::vec3 position);
    void shareWeights(eng::SceneObject& container);
    bool repairTutorialDone() const;
    void notif(const std::string& pesan);
    void setBlocking(bool blocks);
};

}  // namespace lapak
