// Developer shortcuts on F1-F7: a test message, money in and out, experience, hunger and
// thirst, the bag and an instant save. The scene has it only when the game runs with
// --debug-keys, so a player never finds a money key by accident.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/Uang.h"
#include "game/player/Inventory.h"
#include "game/progress/LevelPemain.h"
#include "game/progress/MakanDanMinum.h"

namespace lapak {

class SaveSistem;

class DebugController final : public eng::Component {
    ENG_COMPONENT(DebugController)
public:
    eng::Ref<Inventory> inventory;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<Uang> uang;
    eng::Ref<LevelPemain> levelPemain;
    eng::Ref<MakanDanMinum> makanDanMinum;
    eng::Ref<SaveSistem> saveSistem;

    void onUpdate() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
