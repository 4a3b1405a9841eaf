#include "game/auction/KeteranganGudang.h"

namespace lapak {

KeteranganGudang* KeteranganGudang::Instance = nullptr;

void KeteranganGudang::Setup(int, int, int, float) {}
void KeteranganGudang::Hide() {}
void KeteranganGudang::onCreate() { eng::claimSingle(Instance, this); }
void KeteranganGudang::onDestroy() { eng::releaseSingle(Instance, this); }
void KeteranganGudang::describe(eng::Fields&) {}

}  // namespace lapak
