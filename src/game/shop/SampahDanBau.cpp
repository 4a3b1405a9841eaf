#include "game/shop/SampahDanBau.h"

#include "engine/Log.h"

namespace lapak {

SampahDanBau* SampahDanBau::Instance = nullptr;

void SampahDanBau::onCreate() { eng::claimSingle(Instance, this); }
void SampahDanBau::onDestroy() { eng::releaseSingle(Instance, this); }

void SampahDanBau::UpdateBau(int jumlah, bool tambah) {
    ++panggilanBau;
    jumlahTerakhir = jumlah;
    tambahTerakhir = tambah;
    eng::devlog().info("SampahDanBau: UpdateBau(" + std::to_string(jumlah) + (tambah ? ", true" : ", false") +
                       "); the shop's smell is not in the game yet");
}

void SampahDanBau::describe(eng::Fields& f) {
    f.value("panggilanBau", panggilanBau).runtime();
    f.value("jumlahTerakhir", jumlahTerakhir).runtime();
    f.value("tambahTerakhir", tambahTerakhir).runtime();
    f.op("UpdateBau", this, &SampahDanBau::UpdateBau);
}

}  // namespace lapak
