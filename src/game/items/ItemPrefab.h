// A catalogue entry lying in the world: ties the object to its entry, keeps the price it had
// when it was found and its condition (broken or dirty), shows a condition effect while it
// needs work, and opens cleaning or repair when the player uses the right left-hand tool on it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/InterfaceRef.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/items/Items.h"
#include "game/items/PanelBarang.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

class ItemPrefab final : public eng::Component {
    ENG_COMPONENT(ItemPrefab)
public:
    eng::Ref<Items> items;
    float price = 0.0f;
    bool rusak = false;
    bool kotor = false;
    std::vector<eng::TemplateRef> listPartikel;  // 0 broken effect, 1 dirty effect
    eng::Ref<eng::MeshRenderer> meshRenderer;
    eng::MaterialPtr defaultMat;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<TutorialManager> tutorialManager;
    eng::Ref<eng::SceneObject> partikel;  // the effect attached last
    // What the sponge and the screwdriver open on this item.
    eng::InterfaceRef<PanelBarang> bersihinBarang;
    eng::InterfaceRef<PanelBarang> betulinBarang;

    static constexpr int kPartikelRusak = 0;
    static constexpr int kPartikelKotor = 1;
    // Tutorial steps that must be done before new items may come in good condition.
    static constexpr int kTutorialBersihin = 5;
    static constexpr int kTutorialBenerin = 6;

    // Started by whoever places a new item (lot, box, trash bag).
    eng::Routine Setup(eng::Ref<Items> itemsP);
    eng::SceneObject* SpawnPartikel(const eng::TemplateRef& partikelP);
    void Interact();
    void SudahDibersihin();
    void SudahDibenerin();

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    eng::SceneObject* spawnEffect(int index);
    bool tutorialDone(int step) const;
    void removeEffect(eng::Ref<eng::SceneObject>& effect);
    void open(const eng::InterfaceRef<PanelBarang>& panel, const char* name);
    // Each condition's own effect, so finishing one kind of work never takes the other's away.
    eng::Ref<eng::SceneObject> effectRusak_;
    eng::Ref<eng::SceneObject> effectKotor_;
};

}  // namespace lapak
