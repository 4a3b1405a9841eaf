// The town scene's builders that read and fill the shared wiring, in the order the scene calls
// them after the HUD and the systems exist.
#pragma once

#include <string>

namespace eng {
class Scene;
class SceneObject;
struct Mesh;
}  // namespace eng

#include <string>

namespace lapak {

class FortuneSpinWheel;
class RaycastMaster;
class Tidur;
struct TownLayout;
struct TownWiring;

// The effect templates (opening burst, smell, bid mark, broken and dirty looks) from the
// particle looks of data/effects.json.
void buildEffects(eng::Scene& scene, TownWiring& w);
// Pictures of every catalogue entry, rendered from its model.
void buildItemIcons(eng::Scene& scene, TownWiring& w);
// The box and trash-bag templates of a warehouse lot.
void buildContainers(eng::Scene& scene, TownWiring& w);
// The auctioneers and rival bidders of every warehouse.
void buildAuctionCast(eng::Scene& scene, TownWiring& w);
// The warehouses' components with their designer settings, and the warehouse card.
void buildGudang(eng::Scene& scene, TownWiring& w);
// The auction screen on the HUD canvas ("/Canvas/Lelang"): the countdown, the bidding part with
// the time bar, the price and leader, the bid and give-up buttons, the won and lost panels;
// and the auction mechanic on "Sistem" with every reference wired.
void buildHudLelang(eng::Scene& scene, TownWiring& w);
// Bang Jon's menu panel ("/Canvas/PanelWarteg") and the stall on "Sistem", answering the ray.
void buildWarteg(eng::Scene& scene, TownWiring& w);
// Bela's counter panel ("/Canvas/PanelBank") and the teller on "Sistem", answering the ray.
void buildBankAbc(eng::Scene& scene, TownWiring& w);
// The shop's stands, sign and zone with their components, the stand card and the pricing panel
// (after the bag and the hotbar), handed to the ray.
void buildShopFloor(eng::Scene& scene, TownWiring& w, RaycastMaster& ray);
// The buyer template and their spawner with the street's points and the shop's stands.
void buildBuyers(eng::Scene& scene, TownWiring& w);
// The thief template, its spawner with the street's points, and the tutorial's bat step.
void buildThieves(eng::Scene& scene, TownWiring& w);
// The passer-by template and their spawner with the street's spawn points and waypoints.
void buildPassers(eng::Scene& scene, TownWiring& w);
// The general store across the street with its shelf of buy-now goods.
void buildBuyNow(eng::Scene& scene, TownWiring& w);
// The haggling panel on the HUD canvas ("/Canvas/Chat"), the bubble template and the
// negotiation on "Sistem", its lines from data/chat.json.
void buildHudChat(eng::Scene& scene, TownWiring& w);
// The stops' destination panel ("/Canvas/PanelHalte"), the bus and the bus stop manager on
// "Sistem", answering the ray.
void buildBusStop(eng::Scene& scene, TownWiring& w);
// The market news: the entry template, the news window ("/Canvas/PanelBerita") and the news app.
void buildBerita(eng::Scene& scene, TownWiring& w);
// The bed: the daily report ("/Canvas/PanelHarian"), the rating prompt ("/Canvas/PanelNilai"),
// the last tutorial step and Tidur with every reference wired. After the news and the warehouses.
void buildTidur(eng::Scene& scene, TownWiring& w);
// The shop computer: its desktop, the news icon, the bank and the rename apps (after buildBerita).
void buildPc(eng::Scene& scene, TownWiring& w);
// The wallpaper draw, the free-money offers and the reward wheel on the computer's desktop.
void buildPcHiburan(eng::Scene& scene, TownWiring& w);
// Applies data/roda.json's "segmen" (the wheel's six prizes) to the wheel; the number applied.
int loadRodaData(FortuneSpinWheel& roda, const std::string& path);
// Applies the "tidur" section of data/links.json (the store page's address) to the bed. A missing
// or bad file, or a link that is no web address, is a developer-log line and the built-in stays.
int loadLinksData(Tidur& tidur, const std::string& path);
// The shop's cleanliness and freshness gauges ("/Canvas/Hud/PanelToko"), the trash templates and
// the spawner with the layout's trash rectangles. After the hand, whose broom sweeps the trash.
void buildSampah(eng::Scene& scene, TownWiring& w, const TownLayout& layout);
// The cleaning robot's price and pace, from data/robot.json; a missing or bad file, or a bad
// value, is a developer-log line and the built-in value stays.
struct RobotData {
    float harga = 750.0f;
    float kecepatan = 1.0f;
    float jedaDetik = 1.5f;
};
RobotData readRobotData(const std::string& path);
// The cleaning robot "Robot Clener": its catalogue entry (by name only, in no lot), icon, hand
// model and template. After the trash, whose spawner it sweeps for, and the hand.
void buildRobotClener(eng::Scene& scene, TownWiring& w, const std::string& dataPath);
// The robot's look, built from primitives (the general store shows one on its shelf).
eng::Mesh robotMesh();
// Marks an object for the save (a built one, or a template's root so that its copies are
// re-created on load).
void markSaved(eng::SceneObject& obj);
// The save cycle on "Sistem" with its overlay "/Canvas/PanelSave", the marks on what is saved,
// and with `debugKeys` the developer keys. `saveDir` empty: nothing loads or saves.
void buildSave(eng::Scene& scene, TownWiring& w, const std::string& saveDir, bool debugKeys);

}  // namespace lapak
