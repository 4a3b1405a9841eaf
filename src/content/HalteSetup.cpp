// The bus stops' destination panel ("/Canvas/PanelHalte"): five places, the black market and
// the stadium under a "segera hadir" plate; the bus on its stop points; and the bus stop
// manager on "Sistem" with every reference wired.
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
#include "game/apps/Bis.h"
#include "game/apps/BusStopManager.h"
#include "game/player/PlayerController.h"
#include "game/player/RaycastMaster.h"

namespace lapak {

namespace {
using glm::vec4;
using hudkit::image;
using hudkit::node;
using hudkit::rectOf;
using namespace theme;

// Row i starts at kTop + i * (kButtonH + kGap), so the five rows begin at 100, 166, 232, 298 and
// 364.
constexpr float kButtonH = 56.0f, kGap = 10.0f, kTop = 100.0f;

// A plate over a place the bus does not serve yet, with its name and "segera hadir"; it takes
// the pointer, so the button under it is never pressed.
eng::SceneObject& plate(eng::Scene& scene, eng::SceneObject& card, const std::string& name, const std::string& place,
                        glm::vec2 topLeft, glm::vec2 size) {
    auto& o = node(scene, name, card);
    rectOf(o).place({0.0f, 0.0f}, topLeft, size, {0.0f, 0.0f});
    image(o, vec4(0.3f, 0.26f, 0.2f, 1.0f), kRadius).raycastTarget = true;
    auto& t = node(scene, "TextTempat", o);
    // The name keeps to the left 55% of the plate and leaves the right end to the tag, 170 wide
    // and 12 in from the edge.
    rectOf(t).place({0.0f, 0.5f}, {20.0f, 0.0f}, {size.x * 0.55f, size.y}, {0.0f, 0.5f});
    hudkit::text(t, place, 24.0f, eng::TextAlign::Left, vec4(kCream.r, kCream.g, kCream.b, 0.45f), true);
    auto& tag = node(scene, "Plat", o);
    rectOf(tag).place({1.0f, 0.5f}, {-12.0f, 0.0f}, {170.0f, 34.0f}, {1.0f, 0.5f});
    image(tag, kLoss, 17.0f);
    auto& label = node(scene, "Text", tag);
    rectOf(label).stretch();
    hudkit::text(label, "segera hadir", 19.0f, eng::TextAlign::Center, kInk, true);
    return o;
}
}  // namespace

// Needs w.sistem set, as it is used without a test. The bus and the fade may be missing: their
// references are then left null.
void buildBusStop(eng::Scene& scene, TownWiring& w) {
    // The height follows the rows: 100 + 5 * 56 + 4 * 10 = 420 is the last button's lower edge,
    // with kMargin left beneath it. Another place means raising both counts.
    const glm::vec2 size{520.0f, kTop + 5 * kButtonH + 4 * kGap + kMargin};
    ServicePanel p = servicePanel(scene, "PanelHalte", "HALTE BIS", size, w.platformManager, w.audioManager);
    p.panel->add<eng::CanvasGroup>();
    eng::SceneObject& card = *p.card;
    auto& sub = node(scene, "TextKeterangan", card);
    rectOf(sub).place({0.0f, 0.0f}, {kMargin, 56.0f}, {size.x - 2 * kMargin, 26.0f}, {0.0f, 0.0f});
    hudkit::text(sub, "mau ke mana? perjalanan 36 menit, gratis", 20.0f, eng::TextAlign::Left,
                 vec4(kCream.r, kCream.g, kCream.b, 0.7f), false);

    // Labels, object names and buttons share one index. The plates take rows 3 and 4 and the
    // manager's fields pick buttons 0 to 4 by number, so a new order here must be carried through
    // to both.
    const char* labels[] = {"TOKO", "RUMAH", "GUDANG", "PASAR GELAP", "STADION"};
    const char* names[] = {"ButtonStore", "ButtonRumah", "ButtonGudang", "ButtonBlackMarket", "ButtonStadion"};
    eng::Button* buttons[5] = {};
    const glm::vec2 bsize{size.x - 2 * kMargin, kButtonH};
    for (int i = 0; i < 5; ++i) {
        const glm::vec2 at{kMargin, kTop + i * (kButtonH + kGap)};
        buttons[i] = &serviceButton(scene, card, names[i], labels[i], at, bsize);
    }
    // Same corner and size as rows 3 and 4, at 298 and 364, so each plate covers its button
    // exactly. They are made after the loop, which puts them later among the card's children than
    // the buttons.
    auto& blockBm = plate(scene, card, "BlockingBlackMarket", labels[3], {kMargin, kTop + 3 * (kButtonH + kGap)}, bsize);
    auto& blockSt = plate(scene, card, "BlockingStadion", labels[4], {kMargin, kTop + 4 * (kButtonH + kGap)}, bsize);

    TownParts& town = w.town;
    Bis* bis = nullptr;
    // Without a bus in the town no component is made and the manager gets a null bis. The stop
    // points keep the order of town.berhentiBis.
    if (town.bis) {
        bis = &town.bis->add<Bis>();
        for (eng::SceneObject* s : town.berhentiBis) bis->listBerhenti.push_back(s);
    }

    auto& m = w.sistem->add<BusStopManager>();
    m.platformManager = w.platformManager;
    m.gameVariable = w.gameVariable;
    m.audioManager = w.audioManager;
    m.pemberitahuanSistem = w.pemberitahuanSistem;
    m.makanDanMinum = w.makanDanMinum;
    m.panelLoad = w.fade;
    m.canvasGroupLoad = w.fade ? w.fade->get<eng::CanvasGroup>() : nullptr;
    m.panelHalte = p.panel;
    m.player = town.player;
    m.posisiStore = town.posisiStore;
    m.posisiRumah = town.posisiRumah;
    m.posisiGudang = town.posisiGudang;
    m.posisiBlackMarket = town.posisiBlackMarket;
    m.posisiStadion = town.posisiStadion;
    m.buttonStore = buttons[0];
    m.buttonRumah = buttons[1];
    m.buttonGudang = buttons[2];
    m.buttonBlackMarket = buttons[3];
    m.buttonStadion = buttons[4];
    m.blockingBlackMarket = &blockBm;
    m.blockingStadion = &blockSt;
    m.bis = bis;
    // Gives null if the town's component is absent or is not a PlayerController.
    m.playerController = dynamic_cast<PlayerController*>(town.playerController);
    // The link back is made only if a RaycastMaster is already in the scene, so that has to be
    // built first.
    if (auto* ray = scene.findObjectOfType<RaycastMaster>(true)) ray->busStopManager = &m;
}

}  // namespace lapak
