#include "content/TownBuilders.h"

#include <string>

#include "content/HudPerbaikan.h"
#include "content/ItemModels.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/render/MeshPicture.h"
#include "engine/render/Textures.h"
#include "game/items/ItemList.h"
#include "game/items/Items.h"

namespace lapak {

void buildItemIcons(eng::Scene&, TownWiring& w) {
    if (!w.itemList) return;
    auto& lib = eng::textures();
    for (Items* entry : w.itemList->all()) {
        if (!entry) continue;
        if (entry->gambar.empty()) entry->gambar = "Icon " + entry->namaItem;
        // Made on first draw only. Once per process: every scene of a test run shares the
        // pictures, and a re-add would make the window upload them again.
        if (lib.has(entry->gambar)) continue;
        const std::string nama = entry->namaItem;
        const ItemRarity rarity = entry->itemRarity;
        lib.add(entry->gambar, [nama, rarity] { return eng::renderMeshPicture(itemModelMesh(nama, rarity)); });
        // The cleaning and repair panels show the item large: its own sharper copy.
        lib.add(entry->gambar + kAkhiranGambarBesar, [nama, rarity] {
            eng::PictureOptions big;
            big.size = kGambarBesarPixels;
            return eng::renderMeshPicture(itemModelMesh(nama, rarity), big);
        });
    }
}

}  // namespace lapak
