#include "game/auction/Gudang.h"

#include "game/auction/KeteranganGudang.h"
#include "game/auction/MekanikLelang.h"

namespace lapak {

void Gudang::Hover() {}
void Gudang::InteraksiGudang() {}
void Gudang::InteraksiTralis(bool open) {
    if (animator) animator->setBool(Open, open);
}
void Gudang::SpawnSemua() {}
void Gudang::MenangGudang() {}
void Gudang::KalahGudang() {}
void Gudang::ResetGudang() {}
void Gudang::onStart() {}
void Gudang::describe(eng::Fields&) {}

}  // namespace lapak
