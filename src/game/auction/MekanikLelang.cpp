#include "game/auction/MekanikLelang.h"

#include "game/apps/InterstitialAdController.h"
#include "game/auction/Gudang.h"
#include "game/auction/NpcLelang.h"
#include "game/auction/TukangLelang.h"
#include "game/player/PlayerController.h"

namespace lapak {

MekanikLelang* MekanikLelang::instance = nullptr;

eng::Routine MekanikLelang::MulaiLelang(eng::Ref<Gudang>, eng::Ref<eng::SceneObject>, std::vector<eng::SceneObject*>,
                                        eng::Ref<eng::SceneObject>, float) {
    co_return;
}
eng::Routine MekanikLelang::HitungMundurLelang() { co_return; }
eng::Routine MekanikLelang::MulaiMekanik() { co_return; }
eng::Routine MekanikLelang::TutupPelelangan() { co_return; }
void MekanikLelang::PlayerBid(float) {}
void MekanikLelang::Bid(float, const std::string&, glm::vec3) {}
void MekanikLelang::Menyerah() {}
void MekanikLelang::WaktuLelangHabis() {}
void MekanikLelang::TutupLelang() {}
void MekanikLelang::TextTimer() {}
void MekanikLelang::ScaleCountDown() {}
void MekanikLelang::onCreate() { eng::claimSingle(instance, this); }
void MekanikLelang::onStart() {}
void MekanikLelang::onUpdate() {}
void MekanikLelang::onDestroy() { eng::releaseSingle(instance, this); }
void MekanikLelang::describe(eng::Fields&) {}

}  // namespace lapak
