// Goods on a town shop's shelf, bought outright at the catalogue's price: the object is named
// after the item it sells, the ray shows its name and price, and the bought item drops at
// tempatSpawn as a loose item to be picked up.
#pragma once

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/Uang.h"
#include "game/items/Items.h"
#include "game/items/ListSemuaItem.h"
#include "game/player/Interactable.h"

namespace lapak {

inline constexpr const char* kPesanUangKurang = "uang kurang";

class ProdukLangsungBeli final : public eng::Component, public BuyNowProduct {
    ENG_COMPONENT(ProdukLangsungBeli)
public:
    eng::Ref<eng::SceneObject> tempatSpawn;
    eng::RefList<Items> itemsList;
    float harga = 0.0f;
    eng::TemplateRef prefab;
    // Wired by content: the catalogue, the wallet, the messages.
    eng::Ref<ListSemuaItem> listSemuaItem;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<Uang> uang;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;

    float Harga() const override { return harga; }
    void Beli() override;
    // The catalogue entry this product sells (none when its name matched nothing).
    Items* entry() const { return entry_.get(); }

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    eng::Ref<Items> entry_;
};

}  // namespace lapak
