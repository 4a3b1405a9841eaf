// The one record of game state. Every component reads and writes its fields directly;
// persisted fields are saved under their own names, in declaration order.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/render/Material.h"

namespace lapak {

// Plain public fields without setters: a write takes effect at once, with no clamping and no
// notice to other components. A new field also needs an entry in describe, at the matching place
// in the order, or the field system never sees it.
class GameVariable final : public eng::Component {
    ENG_COMPONENT(GameVariable)
public:
    // Defaults are the new game's designer values; data/gamevariable.json may override them.
    eng::Ref<eng::Component> autoSaveMgr;
    // May be null; onCreate then has nothing to switch on.
    eng::Ref<eng::SceneObject> sistem;
    float waktuSave = 60.0f;
    bool clover = false;
    bool crown = false;
    float uangPemain = 500.0f;
    float saldoBank = 0.0f;
    float pendapatanHarian = 0.0f;
    float pengeluaranHarian = 0.0f;
    int levelPemain = 1;
    float progressLevel = 0.0f;
    std::string namaToko = "TOKO LAPAK";
    std::string namaPemain;
    std::string namaNpc;
    bool waktu = true;
    float jam = 7.0f;
    // The same time as jam, as a fraction of the day: 7 / 24 is about 0.292. Change both defaults
    // together or the two clocks start apart.
    float jamFloat = 7.0f / 24.0f;
    int hari = 1;
    float sensitivitas = 1.0f;
    float musik = 0.5f;
    float fx = 0.8f;
    int grafik = 1;
    float renderScale = 1.0f;
    bool postProcess = true;
    float moveSpeed = 4.0f;
    float jarakRaycast = 3.0f;
    float maxMakan = 100.0f;
    float maxMinum = 100.0f;
    int minusSapuDurability = 1;
    int minusAirFresherDurability = 1;
    int minusBatDurability = 1;
    int minusObengDurability = 1;
    float timeSpawnSampah = 30.0f;
    float timeSpawnBau = 20.0f;
    int luasToko = 0;
    float batasJamKerja = 19.0f;
    int maxNpcPembeli = 4;
    float maxMultipleHarga = 1.5f;
    int menangLelang = 0;
    int jumlahSpawnBarang = 1;
    int jumlahSpawnKardus = 1;
    int jumlahSpawnSampah = 1;
    // Eight flags, indexed 0 to 7 like selectWallpaper. Only the first is set, which matches the
    // default selection of 0.
    std::vector<bool> wallpaper{true, false, false, false, false, false, false, false};
    int selectWallpaper = 0;
    std::vector<bool> uangGratis{false, false, false};
    eng::MaterialPtr scanMaterial;
    std::vector<eng::TemplateRef> listPartikel;
    std::vector<std::string> listNamaItem;
    eng::RefList<eng::SceneObject> listTools;
    std::vector<bool> tool{true, false, false, false};
    std::string warnaUang = "<#2E7D32>";
    bool canMove = true;
    bool android = false;
    bool bukaToko = false;
    bool ditoko = false;
    int maxNpc = 6;
    eng::Ref<eng::SceneObject> handItem;
    float maxSampah = 20.0f;
    float maxBau = 100.0f;
    // The four progress values start equal to their maximums (maxMakan, maxMinum, maxSampah,
    // maxBau), so a new game begins with full gauges; raising a maximum alone would start its
    // gauge partly empty.
    float progressMakanan = 100.0f;
    float progressMinuman = 100.0f;
    float progressSampah = 20.0f;
    float progressBau = 100.0f;
    // Null until a record has been created, so code that may run earlier has to check it.
    static GameVariable* Instance;
    int kesempatanBidNpc = 20;

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
