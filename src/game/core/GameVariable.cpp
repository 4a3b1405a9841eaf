/*
 * Publishes the shared record through a static pointer for as long as its component lives, and
 * lists every non-static field for the engine's field system. The kind of entry decides how a
 * field is treated: saved entries persist, and those marked runtime are live links or state, not
 * data. Ranges are given here and not in the setters, because the fields have none; code that
 * writes a field directly is not held to them.
 */
#include "game/core/GameVariable.h"

#include "engine/SceneObject.h"

namespace lapak {

GameVariable* GameVariable::Instance = nullptr;

void GameVariable::onCreate() {
    // Paired with releaseSingle in onDestroy; both pass this, so the call knows which copy is
    // claiming or leaving.
    eng::claimSingle(Instance, this);
    // Both copies switch on their own system object.
    if (sistem) sistem->setActive(true);
}

void GameVariable::onDestroy() { eng::releaseSingle(Instance, this); }

// The ranges hold designer data and hostile files to sensible values; links and live state
// are not data.
void GameVariable::describe(eng::Fields& f) {
    f.value("autoSaveMgr", autoSaveMgr).runtime();
    f.value("sistem", sistem).runtime();
    f.value("waktuSave", waktuSave).range(5, 3600);
    // A saved field is stored under the name given in its string, so changing the string cuts the
    // field off from values in existing saves.
    f.saved("clover", clover);
    f.saved("crown", crown);
    f.saved("uangPemain", uangPemain).range(0, 1e9);
    f.saved("saldoBank", saldoBank).range(0, 1e9);
    f.saved("pendapatanHarian", pendapatanHarian).range(0, 1e9);
    f.saved("pengeluaranHarian", pengeluaranHarian).range(0, 1e9);
    f.saved("levelPemain", levelPemain).range(1, 5);
    f.saved("progressLevel", progressLevel).range(0, 1e7);
    f.saved("namaToko", namaToko);
    f.saved("namaPemain", namaPemain);
    f.value("namaNpc", namaNpc).runtime();
    f.saved("waktu", waktu);
    // The hour stops at 23, while jamFloat below holds the same clock as a fraction of the day,
    // from 0 to 1.
    f.saved("jam", jam).range(0, 23);
    f.saved("jamFloat", jamFloat).range(0, 1);
    f.saved("hari", hari).range(1, 100000);
    f.saved("sensitivitas", sensitivitas).range(0.05, 10);
    f.saved("musik", musik).range(0, 1);
    f.saved("fx", fx).range(0, 1);
    f.saved("grafik", grafik).range(0, 2);
    // The lower bound stays above zero, so a loaded value can't ask for an image of no size.
    f.saved("renderScale", renderScale).range(0.25, 2);
    f.saved("postProcess", postProcess);
    f.saved("moveSpeed", moveSpeed).range(0.5, 20);
    f.saved("jarakRaycast", jarakRaycast).range(0.5, 20);
    f.saved("maxMakan", maxMakan).range(1, 1000);
    f.saved("maxMinum", maxMinum).range(1, 1000);
    f.saved("minusSapuDurability", minusSapuDurability).range(0, 100);
    f.saved("minusAirFresherDurability", minusAirFresherDurability).range(0, 100);
    f.saved("minusBatDurability", minusBatDurability).range(0, 100);
    f.saved("minusObengDurability", minusObengDurability).range(0, 100);
    // At least 1, so neither spawn time can be loaded as zero or negative.
    f.saved("timeSpawnSampah", timeSpawnSampah).range(1, 3600);
    f.saved("timeSpawnBau", timeSpawnBau).range(1, 3600);
    f.saved("luasToko", luasToko).range(0, 3);
    f.saved("batasJamKerja", batasJamKerja).range(0, 24);
    f.value("maxNpcPembeli", maxNpcPembeli).range(0, 20);
    f.value("maxMultipleHarga", maxMultipleHarga).range(1, 10);
    f.value("menangLelang", menangLelang).range(0, 100);
    f.value("jumlahSpawnBarang", jumlahSpawnBarang).range(0, 10);
    f.value("jumlahSpawnKardus", jumlahSpawnKardus).range(0, 10);
    f.value("jumlahSpawnSampah", jumlahSpawnSampah).range(1, 10);
    f.saved("wallpaper", wallpaper);
    // The bounds are the valid indexes of the eight default entries in wallpaper; adding a ninth
    // means raising the 7 as well.
    f.saved("selectWallpaper", selectWallpaper).range(0, 7);
    f.saved("uangGratis", uangGratis);
    f.value("scanMaterial", scanMaterial).runtime();
    f.value("listPartikel", listPartikel).runtime();
    f.saved("listNamaItem", listNamaItem);
    f.value("listTools", listTools).runtime();
    f.saved("tool", tool);
    f.value("warnaUang", warnaUang);
    f.value("canMove", canMove).runtime();
    f.value("android", android).runtime();
    f.value("bukaToko", bukaToko);
    f.value("ditoko", ditoko).runtime();
    f.saved("maxNpc", maxNpc).range(0, 30);
    f.saved("handItem", handItem).runtime();
    f.saved("maxSampah", maxSampah).range(1, 1000);
    f.saved("maxBau", maxBau).range(1, 1000);
    // The upper bound of the four progress fields equals the largest value their maximums may
    // take, 1000. It is a fixed number and does not follow the current maximum.
    f.saved("progressMakanan", progressMakanan).range(0, 1000);
    f.saved("progressMinuman", progressMinuman).range(0, 1000);
    f.saved("progressSampah", progressSampah).range(0, 1000);
    f.saved("progressBau", progressBau).range(0, 1000);
    f.value("kesempatanBidNpc", kesempatanBidNpc).range(0, 100);
}

}  // namespace lapak
