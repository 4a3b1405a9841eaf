#include "game/core/GameVariable.h"

#include "engine/SceneObject.h"

namespace lapak {

GameVariable* GameVariable::Instance = nullptr;

void GameVariable::onCreate() {
    eng::claimSingle(Instance, this);
    // Both copies switch on their own system object.
    if (sistem) sistem->setActive(true);
}

void GameVariable::onDestroy() { eng::releaseSingle(Instance, this); }

void GameVariable::describe(eng::Fields& f) {
    f.value("autoSaveMgr", autoSaveMgr);
    f.value("sistem", sistem);
    f.value("waktuSave", waktuSave);
    f.saved("clover", clover);
    f.saved("crown", crown);
    f.saved("uangPemain", uangPemain);
    f.saved("saldoBank", saldoBank);
    f.saved("pendapatanHarian", pendapatanHarian);
    f.saved("pengeluaranHarian", pengeluaranHarian);
    f.saved("levelPemain", levelPemain);
    f.saved("progressLevel", progressLevel);
    f.saved("namaToko", namaToko);
    f.saved("namaPemain", namaPemain);
    f.value("namaNpc", namaNpc);
    f.saved("waktu", waktu);
    f.saved("jam", jam);
    f.saved("jamFloat", jamFloat);
    f.saved("hari", hari);
    f.saved("sensitivitas", sensitivitas);
    f.saved("musik", musik);
    f.saved("fx", fx);
    f.saved("grafik", grafik);
    f.saved("renderScale", renderScale);
    f.saved("postProcess", postProcess);
    f.saved("moveSpeed", moveSpeed);
    f.saved("jarakRaycast", jarakRaycast);
    f.saved("maxMakan", maxMakan);
    f.saved("maxMinum", maxMinum);
    f.saved("minusSapuDurability", minusSapuDurability);
    f.saved("minusAirFresherDurability", minusAirFresherDurability);
    f.saved("minusBatDurability", minusBatDurability);
    f.saved("minusObengDurability", minusObengDurability);
    f.saved("timeSpawnSampah", timeSpawnSampah);
    f.saved("timeSpawnBau", timeSpawnBau);
    f.saved("luasToko", luasToko);
    f.saved("batasJamKerja", batasJamKerja);
    f.value("maxNpcPembeli", maxNpcPembeli);
    f.value("maxMultipleHarga", maxMultipleHarga);
    f.value("menangLelang", menangLelang);
    f.value("jumlahSpawnBarang", jumlahSpawnBarang);
    f.value("jumlahSpawnKardus", jumlahSpawnKardus);
    f.value("jumlahSpawnSampah", jumlahSpawnSampah);
    f.saved("wallpaper", wallpaper);
    f.saved("selectWallpaper", selectWallpaper);
    f.saved("uangGratis", uangGratis);
    f.value("scanMaterial", scanMaterial);
    f.value("listPartikel", listPartikel);
    f.saved("listNamaItem", listNamaItem);
    f.value("listTools", listTools);
    f.saved("tool", tool);
    f.value("warnaUang", warnaUang);
    f.value("canMove", canMove);
    f.value("android", android);
    f.value("bukaToko", bukaToko);
    f.value("ditoko", ditoko);
    f.saved("maxNpc", maxNpc);
    f.saved("handItem", handItem);
    f.saved("maxSampah", maxSampah);
    f.saved("maxBau", maxBau);
    f.saved("progressMakanan", progressMakanan);
    f.saved("progressMinuman", progressMinuman);
    f.saved("progressSampah", progressSampah);
    f.saved("progressBau", progressBau);
    f.value("kesempatanBidNpc", kesempatanBidNpc);
}

}  // namespace lapak
