// Litters the shop: the pieces the gauge says are missing two seconds after the start, then a
// piece now and then (each one point of cleanliness), and the freshness dropping a point at its
// own rhythm. Trash lands in the floor rectangle of the current shop size.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "game/core/GameVariable.h"
#include "game/shop/SampahDanBau.h"

namespace lapak {

class SampahSpawner final : public eng::Component {
    ENG_COMPONENT(SampahSpawner)
public:
    static SampahSpawner* instance;

    static constexpr float kFirstSpawnSeconds = 2.0f;
    static constexpr float kRepeatStartSeconds = 1.0f;
    // However dirty a save says the shop is, no more pieces than this lie on its floor.
    static constexpr int kMaxPieces = 200;

    eng::Ref<GameVariable> gameVariable;
    eng::Ref<SampahDanBau> sampahDanBau;
    std::vector<eng::TemplateRef> listSampah;
    // The trash rectangle of each shop size (`luasToko`), world x and z bounds.
    std::vector<float> listPosisiX1;
    std::vector<float> listPosisix2;
    std::vector<float> listPosisiZ1;
    std::vector<float> listPosisiZ2;

    void FirstSpawn();
    void SpawnSampah();
    void SpawnBau();
    void UpdateSkill();
    // Pieces lying here now, not yet swept (a load brings the saved ones back).
    int jumlahSampah() const;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    void schedule();
    // One piece on the floor; false (told once in the developer log) when the designer lists
    // leave no template or no rectangle for this shop size.
    bool PlaceSampah();
    bool warned_ = false;
};

}  // namespace lapak
