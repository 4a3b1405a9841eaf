// Stands in for the shop's trash and smell meters until they are in the game: it takes the
// air freshener's sprays and keeps count of them, and does nothing else.
#pragma once

#include "engine/Component.h"
#include "game/shop/BauToko.h"

namespace lapak {

class SampahDanBau final : public eng::Component, public BauToko {
    ENG_COMPONENT(SampahDanBau)
public:
    static SampahDanBau* Instance;

    int panggilanBau = 0;      // sprays taken
    int jumlahTerakhir = 0;    // the last call's amount
    bool tambahTerakhir = false;

    void UpdateBau(int jumlah, bool tambah) override;

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
