// Bela's counter panel ("/Canvas/PanelBank"): the balance, the amount chosen on the slider and
// the withdraw button; and the teller on "Sistem" with every reference wired.
#include "content/TownBuilders.h"

#include <string>

#include <glm/vec4.hpp>

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/ServicePanel.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/apps/BankAbc.h"
#include "game/core/UangConverter.h"
#include "game/player/RaycastMaster.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

namespace {
using glm::vec4;
using hudkit::image;
using hudkit::node;
using hudkit::rectOf;
using namespace theme;

// Places one left-aligned row at the card's left margin and returns its text, so the caller can
// keep those that change. y runs down from the card's top edge to the row's top.
eng::Text& line(eng::Scene& scene, eng::SceneObject& card, const std::string& name, const std::string& content, float y,
                float height, float size, vec4 colour, bool bold, float width) {
    auto& o = node(scene, name, card);
    rectOf(o).place({0.0f, 0.0f}, {kMargin, y}, {width, height}, {0.0f, 0.0f});
    return hudkit::text(o, content, size, eng::TextAlign::Left, colour, bold);
}
}  // namespace

// Lays out the card from top to bottom first, then hands the finished widgets to the bank
// component. w.sistem must already exist, as it is used without a check.
void buildBankAbc(eng::Scene& scene, TownWiring& w) {
    const glm::vec2 size{640.0f, 400.0f};
    const float inner = size.x - 2 * kMargin;
    ServicePanel p = servicePanel(scene, "PanelBank", "BANK ABC", size, w.platformManager, w.audioManager);
    eng::SceneObject& card = *p.card;
    const vec4 soft{kCream.r, kCream.g, kCream.b, 0.7f};
    line(scene, card, "TextTeller", "Bela, teller kami, siap membantu", 56.0f, 26.0f, 20.0f, soft, false, inner);
    // This text and the amount below are kept by reference because the bank is given both; the
    // other rows are fixed captions.
    auto& textSaldo = line(scene, card, "TextSaldo", "saldo kamu :0 Rz", 100.0f, 40.0f, 30.0f, kCream, true, inner);
    line(scene, card, "TextLabelWd", "JUMLAH TARIK TUNAI", 162.0f, 24.0f, 18.0f, soft, true, inner);
    auto& textAmount = line(scene, card, "TextAmountWd", "0 Rz", 186.0f, 56.0f, 48.0f, kAmber, true, inner);

    auto& bar = node(scene, "SliderWd", card);
    rectOf(bar).place({0.0f, 0.0f}, {kMargin, 254.0f}, {inner, 44.0f}, {0.0f, 0.0f});
    auto& slider = bar.add<eng::Slider>();
    // Both ends are zero, so the slider has no amount to offer until another range is set.
    slider.setRange(0.0f, 0.0f);
    // Two ends named under the bar: all of it is the whole balance.
    auto& nol = node(scene, "TextMin", card);
    rectOf(nol).place({0.0f, 0.0f}, {kMargin, 298.0f}, {120.0f, 22.0f}, {0.0f, 0.0f});
    hudkit::text(nol, "0", 16.0f, eng::TextAlign::Left, soft, false);
    auto& semua = node(scene, "TextMax", card);
    // Starts 200 short of the right margin, its own width, so the right-aligned caption ends level
    // with the bar.
    rectOf(semua).place({0.0f, 0.0f}, {size.x - kMargin - 200.0f, 298.0f}, {200.0f, 22.0f}, {0.0f, 0.0f});
    hudkit::text(semua, "semua saldo", 16.0f, eng::TextAlign::Right, soft, false);

    // Centred: (640 - 260) / 2 = 190 from the left. Its top is at 400 - 78 = 322, just under the
    // captions, which end at 298 + 22 = 320.
    eng::Button& wd = serviceButton(scene, card, "ButtonWd", "TARIK TUNAI", {(size.x - 260.0f) * 0.5f, size.y - 78.0f}, {260.0f, 56.0f});

    auto& bank = w.sistem->add<BankAbc>();
    bank.tutorial13 = w.tutorialManager ? w.tutorialManager->step(13) : nullptr;
    bank.uang = w.uang;
    bank.gameVariable = w.gameVariable;
    bank.pemberitahuanSistem = w.pemberitahuanSistem;
    // Read once, here: the converter has to be in place before this runs for the bank to get it.
    bank.uangConverter = UangConverter::Instance;
    bank.platformManager = w.platformManager;
    bank.panelBank = p.panel;
    bank.textSaldo = &textSaldo;
    bank.textAmountWd = &textAmount;
    bank.sliderWd = &slider;
    bank.buttonWd = &wd;
    // The raycaster must be in the scene by now; without one this link is silently skipped.
    if (auto* ray = scene.findObjectOfType<RaycastMaster>(true)) ray->bankAbc = &bank;
}

}  // namespace lapak
