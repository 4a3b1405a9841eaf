#include "game/apps/InterstitialAdController.h"

namespace lapak {

void InterstitialAdController::LoadAd() {}
void InterstitialAdController::ShowAd() {}
void InterstitialAdController::DestroyAd() {}
void InterstitialAdController::describe(eng::Fields&) {}

}  // namespace lapak
