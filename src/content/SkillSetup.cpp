// The upgrade app ("/Canvas/PanelPc/Monitor/Layar/AppSkill"): three tabs (player, shop,
// auction), each a grid of skill cards with the skill's icon, name, level and the buy key. The
// cards' components sit on "Sistem/Skill <name>", so they start (and re-apply the saved levels)
// with the game, not when the window first opens.
#include "content/SkillSetup.h"

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "content/DataDir.h"
#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/PanelKit.h"
#include "content/PcPictures.h"
#include "content/PcSetup.h"
#include "content/TownBuilders.h"
#include "content/TownWiring.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/apps/Pc.h"
#include "game/progress/MakanDanMinum.h"
#include "game/progress/SkillDisplayBarangHandler.h"
#include "game/progress/SkillLuasTokoHandler.h"
#include "game/shop/SampahSpawner.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

// The shipped card list that loadSkillData falls back on. The extern is needed because a const at
// namespace scope is otherwise private to its source file.
extern const char* const kBuiltInSkillsJson;

namespace {

using namespace panelkit;
using namespace theme;
using hudkit::node;
using hudkit::rectOf;
using glm::vec4;

// No card may ask more than this for a level: ten million is past any wallet of the game.
constexpr double kHargaMaks = 1e7;
// Counted in bytes, as std::string::size does, so a name with accented letters fits fewer of them.
constexpr std::size_t kNamaMaks = 18;  // what fits the card's title line

// Appends one card to `out`, or returns false and appends nothing. An entry that is no object,
// names no known skill or repeats one is dropped; a bad name, level count or price only falls back
// or shortens the card.
bool parseOne(const nlohmann::json& e, const std::string& where, std::vector<SkillData>& out, bool (&seen)[kJumlahSkill]) {
    if (!e.is_object()) {
        eng::devlog().warn(where + ": not an object; left out");
        return false;
    }
    eng::warnUnknownKeys(e, {"skill", "namaSkill", "maxLevelSkill", "listHarga"}, where);
    const auto skill = e.find("skill");
    SkillData s;
    // The order of the tests matters: the iterator is checked before it is read, and the type
    // before get, which throws on a value that isn't a string. skillFromName fills s.skill on the
    // way.
    if (skill == e.end() || !skill->is_string() || !skillFromName(skill->get<std::string>(), s.skill)) {
        eng::devlog().warn(where + ": skill " + (skill == e.end() ? std::string("missing") : skill->dump()) +
                           " is no skill of the game; its card is left out");
        return false;
    }
    const std::string id = skillName(s.skill);
    const std::string here = where + " (" + id + ")";
    // The flag is set only once a card is accepted, so the first good entry for a skill wins and
    // an entry dropped earlier doesn't block a later one.
    if (seen[static_cast<int>(s.skill)]) {
        eng::devlog().warn(here + ": a second card for the skill; left out");
        return false;
    }
    s.namaSkill = id;
    if (const auto n = e.find("namaSkill"); n != e.end()) {
        if (!n->is_string() || n->get<std::string>().empty())
            eng::devlog().warn(here + ": namaSkill is no name; the card reads " + id);
        else
            s.namaSkill = n->get<std::string>();
    }
    if (s.namaSkill.size() > kNamaMaks) {
        eng::devlog().warn(here + ": namaSkill is longer than " + std::to_string(kNamaMaks) + " bytes; cut");
        s.namaSkill.resize(kNamaMaks);
        // Never end inside a letter of more than one byte.
        while (!s.namaSkill.empty() && (static_cast<unsigned char>(s.namaSkill.back()) & 0xC0) == 0x80) s.namaSkill.pop_back();
        // The loop above strips the trailing bytes of a letter, and this takes the lead byte they
        // belonged to. If a two-byte letter starts at byte 18, the cut leaves its lead byte alone;
        // it goes and 17 bytes remain. A longer letter that ends exactly at the cut is removed
        // too.
        if (!s.namaSkill.empty() && (static_cast<unsigned char>(s.namaSkill.back()) & 0xC0) == 0xC0) s.namaSkill.pop_back();
    }
    // Without the key the card keeps this one level. The upper bound passed below is the skill's
    // own cap, so the data can't ask for more levels than the effect takes.
    double max = 1.0;
    if (const auto m = e.find("maxLevelSkill"); m == e.end() || !eng::dataNumber(*m, 0, skillLevelCap(s.skill), true, max, here + " maxLevelSkill"))
        eng::devlog().warn(here + ": no maxLevelSkill; the card has one level");
    s.maxLevelSkill = static_cast<int>(max);
    const auto harga = e.find("listHarga");
    if (harga == e.end() || !harga->is_array()) {
        eng::devlog().warn(here + ": no listHarga; the card shows MAKS");
    } else {
        // The index is the level a price buys, with entry 0 as a placeholder. A card of 3 levels
        // wants 4 entries, and any beyond those are ignored.
        const std::size_t want = static_cast<std::size_t>(s.maxLevelSkill) + 1;
        for (std::size_t i = 0; i < harga->size() && i < want; ++i) {
            const auto& v = (*harga)[i];
            // Stored as 0 whatever the file holds there, so even a wrong value in this place gives
            // no warning.
            if (i == 0) {  // the price of level 0 is never asked
                s.listHarga.push_back(0);
                continue;
            }
            // The type is tested first because get would throw on a string. 250.0 passes as whole
            // while 2.5 does not, and the upper limit keeps the later cast within an int.
            if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > kHargaMaks ||
                v.get<double>() != std::floor(v.get<double>())) {
                eng::devlog().warn(here + ": listHarga[" + std::to_string(i) + "] " + v.dump() +
                                   " is no price; the card shows MAKS from level " + std::to_string(i - 1));
                // Stops instead of skipping, since a skipped entry would move every later price
                // down one level. With 3 levels, [0, 100, -5, 300] keeps 0 and 100, and the card
                // shows MAKS from level 1.
                break;
            }
            s.listHarga.push_back(static_cast<int>(v.get<double>()));
        }
        // Tells a list that is simply short from one ended by a bad price, which has had its
        // warning. For 3 levels, [0, 100, 200] stores all 3 of its entries against 4 wanted and
        // warns "2 of 3". The test for empty keeps size() - 1 from wrapping round on an empty
        // array.
        if (s.listHarga.size() < want && s.listHarga.size() == std::min(harga->size(), want))
            eng::devlog().warn(here + ": listHarga prices " + std::to_string(s.listHarga.empty() ? 0 : s.listHarga.size() - 1) +
                               " of " + std::to_string(s.maxLevelSkill) + " levels; the card shows MAKS after them");
    }
    seen[static_cast<int>(s.skill)] = true;
    out.push_back(std::move(s));
    return true;
}

}  // namespace

// `out` is cleared first, so it is empty whenever this returns false. True means only that a
// "skills" list was found: it may still give no cards if each entry was left out.
bool parseSkillData(const std::string& text, const std::string& where, std::vector<SkillData>& out) {
    out.clear();
    // With exceptions switched off, bad JSON comes back as a discarded value, which the test below
    // turns into false.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const auto list = doc.is_object() ? doc.find("skills") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array()) return false;
    eng::warnUnknownKeys(doc, {"skills"}, where);
    bool seen[kJumlahSkill] = {};
    // Entries past kMaxDataList are not read. The card numbers in the log count from 1.
    for (std::size_t i = 0; i < list->size() && i < eng::kMaxDataList; ++i)
        parseOne((*list)[i], where + " card " + std::to_string(i + 1), out, seen);
    return true;
}

// The shipped list replaces the file's as a whole; the two are never merged. A file whose "skills"
// list is empty still counts as read and gives no cards.
std::vector<SkillData> loadSkillData(const std::string& path) {
    std::vector<SkillData> out;
    nlohmann::json doc;
    std::string error;
    // The document is dumped back to text so that the file and the built-in list go through the
    // same parser and checks.
    if (eng::readJsonFile(path, doc, error)) {
        if (parseSkillData(doc.dump(), "designer data " + path, out)) return out;
        error = "no \"skills\" list";
    }
    eng::devlog().warn("designer data " + path + ": " + error + "; the shipped skill cards are used");
    parseSkillData(kBuiltInSkillsJson, "built-in skills.json", out);
    return out;
}

namespace {

// Indexed by the enum's value, not by the tab's place on screen: the second tab is Toko, whose
// title is the third here. kTileOf follows the same order, so a change to the enum touches both.
const char* const kGroupTitle[] = {"PEMAIN", "LELANG", "TOKO"};  // by SkillSiapa
// The tabs' order on screen: the player's own skills, the shop, the auctions.
constexpr SkillSiapa kTabs[] = {SkillSiapa::Player, SkillSiapa::Toko, SkillSiapa::Lelang};
const vec4 kCard{0.20f, 0.17f, 0.14f, 0.96f};
const vec4 kTabOff{0.66f, 0.58f, 0.46f, 1.0f};
const vec4 kTileOf[] = {{0.20f, 0.50f, 0.85f, 1}, {0.85f, 0.30f, 0.30f, 1}, {0.15f, 0.60f, 0.40f, 1}};  // by SkillSiapa
// The buy key is dark so the price's green reads on it; grey at the maximum.
const vec4 kKeyBeli{0.09f, 0.20f, 0.15f, 1.0f};
const vec4 kKeyMaks{0.36f, 0.35f, 0.34f, 1.0f};

constexpr int kColumns = 3;
// Fits a grid of three by two exactly: 16 + 3 * 196 + 2 * 10 = 624 leaves 16 on the right, and 120
// + 2 * 200 + 10 = 530 leaves 18 below.
const glm::vec2 kWindow{640.0f, 548.0f};
const glm::vec2 kCardSize{196.0f, 200.0f};
constexpr float kGap = 10.0f;

// One tab with its page, indexed by the place on screen. `cards` counts the cards placed so far
// and gives the next one its slot.
struct Page {
    eng::SceneObject* page = nullptr;
    eng::Image* tab = nullptr;
    int cards = 0;
};

}  // namespace

// Does nothing without w.sistem or the computer. The two handlers are made before the cards,
// because each card is given pointers to both.
void buildSkills(eng::Scene& scene, TownWiring& w, PcDesktop& d) {
    if (!w.sistem || !d.pc) return;
    const std::vector<SkillData> skills = loadSkillData(dataDir() + "/skills.json");

    // The two handlers of the shop's scene.
    auto& luas = w.sistem->add<SkillLuasTokoHandler>();
    luas.gameVariable = w.gameVariable;
    for (eng::SceneObject* wall : w.town.listTembok) luas.listTembok.push_back(wall);
    auto& display = w.sistem->add<SkillDisplayBarangHandler>();
    for (eng::SceneObject* stand : w.town.listDisplay) display.listDisplay.push_back(stand);
    display.tutorial11 = w.tutorialManager ? w.tutorialManager->step(11) : nullptr;

    const PcApp win = pcWindow(scene, d, "AppSkill", "UPGRADE SKILL", kWindow);
    Page pages[3];
    // Comes to (640 - 32 - 20) / 3 = 196, a card's width, so each tab stands above one column.
    const float tabWidth = (kWindow.x - 2.0f * 16.0f - 2.0f * kGap) / 3.0f;
    for (int t = 0; t < 3; ++t) {
        const int group = static_cast<int>(kTabs[t]);
        const Key tab = key(scene, std::string("Tab") + kGroupTitle[group], *win.window, kTopLeft,
                            {16.0f + static_cast<float>(t) * (tabWidth + kGap), 64.0f}, {tabWidth, 44.0f},
                            t == 0 ? kAmber : kTabOff, kGroupTitle[group], 20.0f, w.audioManager);
        pages[t].tab = tab.button->object().get<eng::Image>();
        auto& page = node(scene, std::string("Hal") + kGroupTitle[group], *win.window);
        // The page covers the whole window, so card positions count from the window's corner and
        // have to clear the tabs, which end at 108.
        rectOf(page).stretch();
        page.setActive(t == 0);
        pages[t].page = &page;
    }
    // A second loop, because each tab's listener needs all three pages and tabs to exist.
    for (int t = 0; t < 3; ++t) {
        // Copied into the listener by value, since `pages` is a local array that is gone when the
        // tab is pressed. Each reference is tested before use.
        eng::Ref<eng::SceneObject> pageRefs[3] = {pages[0].page, pages[1].page, pages[2].page};
        eng::Ref<eng::Image> tabRefs[3] = {pages[0].tab, pages[1].tab, pages[2].tab};
        eng::Button* b = pages[t].tab->object().get<eng::Button>();
        b->onClick.add([t, pageRefs, tabRefs] {
            for (int k = 0; k < 3; ++k) {
                if (pageRefs[k]) pageRefs[k]->setActive(k == t);
                if (tabRefs[k]) tabRefs[k]->color = k == t ? kAmber : kTabOff;
            }
        });
    }

    auto& holders = scene.create("Skill", w.sistem);
    for (const SkillData& s : skills) {
        const SkillSiapa group = skillGroup(s.skill);
        // Finds the tab that shows the group. The search has no end test, so every SkillSiapa that
        // skillGroup can return must be listed in kTabs.
        int t = 0;
        while (kTabs[t] != group) ++t;
        Page& p = pages[t];
        // A page holds six cards, as a third row would start at 540 in a window 548 high. A card
        // left out here gets no component either, so its skill can't be bought.
        if (p.cards >= 2 * kColumns) {
            eng::devlog().warn(std::string("skills: the ") + kGroupTitle[static_cast<int>(group)] + " page is full; " +
                               skillName(s.skill) + " is left out");
            continue;
        }
        const int k = p.cards++;
        // Filled row by row: the fifth card, k = 4, is in column 1 of row 1, at x = 16 + 206 = 222
        // and y = 120 + 210 = 330.
        const glm::vec2 at{16.0f + static_cast<float>(k % kColumns) * (kCardSize.x + kGap),
                           120.0f + static_cast<float>(k / kColumns) * (kCardSize.y + kGap)};
        const std::string id = skillName(s.skill);
        auto& card = box(scene, "Kartu " + id, *p.page, kTopLeft, at, kCardSize, kCard, 12.0f, kTopLeft);
        auto& tile = box(scene, "Ubin", card.object(), kTop, {0.0f, 10.0f}, {64.0f, 64.0f},
                         kTileOf[static_cast<int>(group)], 14.0f, kTop);
        auto& pic = node(scene, "Ikon", tile.object());
        rectOf(pic).stretch(8.0f);
        auto& icon = hudkit::image(pic, vec4(1.0f), 0.0f);
        // This label, the level and the key's text start empty; UpgradeSkill gets pointers to them
        // below.
        auto& nama = label(scene, "TextNama", card.object(), kTop, {0.0f, 80.0f}, {kCardSize.x - 12.0f, 26.0f}, "", 19.0f,
                           kCream, true, kTop);
        auto& level = label(scene, "TextLevel", card.object(), kTop, {0.0f, 106.0f}, {kCardSize.x - 12.0f, 22.0f}, "",
                            17.0f, vec4(kCream.r, kCream.g, kCream.b, 0.75f), false, kTop);
        const Key beli = key(scene, "ButtonUpgrade", card.object(), kBottom, {0.0f, -10.0f}, {kCardSize.x - 20.0f, 60.0f},
                             kKeyBeli, "", 17.0f, w.audioManager);
        beli.text->color = kCream;

        // Named by the skill's own id and not by namaSkill, so renaming a card in the data leaves
        // the object's name unchanged.
        auto& holder = scene.create("Skill " + id, &holders);
        markSaved(holder);
        auto& u = holder.add<UpgradeSkill>();
        u.skillSiapa = group;
        u.skillApa = s.skill;
        u.maxLevelSkill = s.maxLevelSkill;
        u.namaSkill = s.namaSkill;
        u.listHarga = s.listHarga;
        u.iconSkill = pcpictures::skillIconName(static_cast<int>(s.skill));
        u.gameVariable = w.gameVariable;
        u.pemberitahuanSistem = w.pemberitahuanSistem;
        u.uang = w.uang;
        u.imageIconSkill = &icon;
        u.textNamaSkill = &nama;
        u.textLevelSkill = &level;
        u.textHargaUpgrade = beli.text;
        u.buttonUpgrade = beli.button;
        u.imageButtonUpgrade = beli.button->object().get<eng::Image>();
        u.warnaButton = kKeyBeli;
        u.warnaButtonMaks = kKeyMaks;
        u.makanDanMinum = w.makanDanMinum;
        // Each card gets both handlers, whichever skill it is for. The spawner is the one link
        // still open, made later by linkSkillsToSpawner.
        u.skillLuasTokoHandler = &luas;
        u.skillDisplayBarangHandler = &display;
    }

    Pc* pc = d.pc;
    // The window's index is copied into the listener, because `win` ends with this function.
    pcIcon(scene, d, "IkonSkill", pcpictures::kIcons[3], "Upgrade").onClick.add(*pc, [pc, i = win.index] {
        pc->BukaApp(i);
    });
}

// Run it after buildSkills too, since it links only the cards that exist at the time. Without a
// spawner in the scene it changes nothing.
void linkSkillsToSpawner(eng::Scene& scene) {
    SampahSpawner* spawner = scene.findObjectOfType<SampahSpawner>(true);
    if (!spawner) return;
    for (UpgradeSkill* u : scene.findObjectsOfType<UpgradeSkill>(true))
        if (u->skillApa == SkillApa::Kotor || u->skillApa == SkillApa::Bau) u->sampahSpawner = spawner;
}

}  // namespace lapak
