// The computer's three pastime apps on the desktop "buildPc" made: the wallpaper draw with the
// picture on the shop's wall, the free-money offers, and the reward wheel behind a rewarded
// ad. Their pictures are painted here; their settings come from data/links.json,
// data/ads.json and data/roda.json.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "content/DataDir.h"
#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/PanelKit.h"
#include "content/PcPictures.h"
#include "content/PcSetup.h"
#include "content/TownBuilders.h"
#include "content/TownKit.h"
#include "content/TownWiring.h"
#include "engine/FieldsJson.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Textures.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/apps/FortuneSpinWheel.h"
#include "game/apps/InterstitialAdController.h"
#include "game/apps/Pc.h"
#include "game/apps/RewardedAdControllerSpinWheel.h"
#include "game/apps/UangGratis.h"
#include "game/apps/WallpaperApp.h"
#include "game/core/UangConverter.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

namespace {

using namespace panelkit;
using namespace theme;
using hudkit::node;
using hudkit::rectOf;
using glm::vec2;
using glm::vec4;

const vec4 kCreamSoft{kCream.r, kCream.g, kCream.b, 0.72f};
const vec4 kRow{0.0f, 0.0f, 0.0f, 0.25f};

// Names the painted pictures are registered under in the texture library. Images and
// RewardData::m_Icon refer to them by these strings, so the two sides must agree.
constexpr const char* kRoda = "RodaHadiah";
constexpr const char* kPenunjuk = "PenunjukRoda";
constexpr const char* kKoin = "HadiahKoin";
constexpr const char* kPermata = "HadiahPermata";
constexpr const char* kZonk = "HadiahZonk";
constexpr const char* kSampul = "SampulUndian";

// Turns a signed distance, negative inside a shape, into coverage: -0.5 or less gives 1, 0 gives a
// half, 0.5 or more gives 0. The factor a caller multiplies by sets how soft the edge is; with 200
// it is 1/200 of the caller's unit wide. In the shapes below, max cuts one shape by another and
// min joins them.
float cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Lays top on under with strength a. Alpha takes the larger of the two, so paint over a solid
// pixel never makes it see-through, while over clear black a strength of 0.5 gives half the colour
// and alpha 0.5.
vec4 over(vec4 under, vec4 top, float a) {
    vec4 c = glm::mix(under, top, a);
    c.a = std::max(under.a, a * top.a);
    return c;
}

// The wheel's six sectors, in the order the segments sit: sector k spans the 60 degrees before
// the pointer at the top once the wheel has turned 60k + 30 degrees.
vec4 wheelPixel(float u, float v) {
    // From here the centre is the origin and the disc's edge is at r = 1; v grows downwards, hence
    // -p.y in the angle below.
    const vec2 p((u - 0.5f) * 2.0f, (v - 0.5f) * 2.0f);
    const float r = glm::length(p);
    const vec4 sectors[] = {{0.96f, 0.62f, 0.10f, 1}, {0.20f, 0.55f, 0.85f, 1}, {0.90f, 0.30f, 0.35f, 1},
                            {0.30f, 0.68f, 0.40f, 1}, {0.60f, 0.35f, 0.80f, 1}, {0.15f, 0.65f, 0.68f, 1}};
    float a = std::atan2(p.x, -p.y) * 57.29578f;  // clockwise from the top
    // atan2 gives the left half as negative: due left is -90 and becomes 270.
    if (a < 0.0f) a += 360.0f;
    // Sectors are numbered against the clock from the top: sector 0 is 300 to 360 degrees, sector
    // 5 is 0 to 60. The % 6 is for a = 0, where the division gives 6. Sector 2 has its middle at
    // 210, and a clockwise turn of 60 * 2 + 30 = 150 brings it to the top.
    const int k = static_cast<int>((360.0f - a) / 60.0f) % 6;
    vec4 c = sectors[k];
    // Lighter towards the rim, a thin line between sectors, a rim with studs, a hub.
    c = glm::mix(c, vec4(1.0f), 0.18f * r);
    // Degrees to the nearest sector line, multiplied by r below so the line keeps its width: its
    // half-covered edge is 1 degree off at the rim and 2 degrees off halfway in.
    const float edge = std::fmod(a + 360.0f, 60.0f);
    c = glm::mix(c, vec4(1.0f, 0.97f, 0.9f, 1.0f), cover((std::min(edge, 60.0f - edge) * r * 0.05f - 0.05f) * 30.0f));
    // The sign is turned round, so this paints what lies beyond 0.9. It comes after the sector
    // lines, which therefore stop at the rim.
    c = glm::mix(c, vec4(0.16f, 0.11f, 0.05f, 1.0f), cover((0.9f - r) * 200.0f));
    // Signed degrees to the nearest multiple of 30, from -15 to 15, giving twelve studs: a = 29
    // gives fmod(44, 30) - 15 = -1. The 0.0165 below turns degrees into length at radius 0.95
    // (0.95 * pi / 180), which keeps the studs round.
    const float stud = std::fmod(a + 15.0f, 30.0f) - 15.0f;
    c = glm::mix(c, vec4(1.0f, 0.9f, 0.55f, 1.0f),
                 cover((glm::length(vec2(stud * 0.0165f, r - 0.95f)) - 0.025f) * 400.0f));
    c = glm::mix(c, vec4(1.0f, 0.97f, 0.9f, 1.0f), cover((r - 0.14f) * 200.0f));
    c = glm::mix(c, vec4(0.96f, 0.62f, 0.10f, 1.0f), cover((r - 0.08f) * 200.0f));
    // Clears the corners outside the disc, so only the round wheel shows when the square picture
    // turns.
    c.a = cover((r - 1.0f) * 200.0f);
    return c;
}

// A pointer pointing down, onto the wheel's rim.
vec4 pointerPixel(float u, float v) {
    // A triangle whose half-width shrinks from 0.9 at the top to nothing at v = 1, cut off at
    // 0.95. The second distance is the same shape drawn in by 0.18 and cut at 0.8; painted over
    // the first, it leaves a dark outline.
    const float d = std::max(std::abs(u - 0.5f) * 2.0f - (1.0f - v) * 0.9f, v - 0.95f);
    const float inner = std::max(std::abs(u - 0.5f) * 2.0f - (1.0f - v) * 0.9f + 0.18f, v - 0.8f);
    vec4 c = over(vec4(0.0f), vec4(0.16f, 0.11f, 0.05f, 1.0f), cover(d * 100.0f));
    return over(c, vec4(0.90f, 0.30f, 0.35f, 1.0f), cover(inner * 100.0f));
}

vec4 coinPixel(float u, float v) {
    const float r = glm::length(vec2(u - 0.5f, v - 0.5f));
    vec4 c = over(vec4(0.0f), vec4(0.75f, 0.48f, 0.05f, 1.0f), cover((r - 0.44f) * 200.0f));
    c = over(c, vec4(1.0f, 0.78f, 0.18f, 1.0f), cover((r - 0.36f) * 200.0f));
    // An R on the face.
    const float stem = std::max(std::abs(u - 0.42f) - 0.04f, std::abs(v - 0.5f) - 0.18f);
    // A ring of radius 0.08, 0.035 thick to each side. The next line cuts off what lies left of u
    // = 0.42, so the bowl starts at the middle of the stem.
    const float bowl = std::abs(glm::length(vec2(u - 0.5f, v - 0.42f)) - 0.08f) - 0.035f;
    const float bowlCut = std::max(bowl, 0.42f - u);
    // The leg leans: its middle moves 0.7 to the right for each unit down, between v = 0.52 and
    // 0.68.
    const float leg = std::max(std::abs((u - 0.5f) - (v - 0.5f) * 0.7f - 0.03f) - 0.04f, std::abs(v - 0.6f) - 0.08f);
    return over(c, vec4(0.75f, 0.48f, 0.05f, 1.0f), cover(std::min({stem, bowlCut, leg}) * 300.0f));
}

vec4 gemPixel(float u, float v) {
    const float x = std::abs(u - 0.5f);
    const float top = std::max({0.3f - v, x - 0.38f + (v - 0.3f) * 0.6f, v - 0.42f});
    const float body = std::max(v - 0.85f - x * 0.0f, x - (0.85f - v) * 0.88f);
    const float d = std::min(std::max(top, v - 0.42f), std::max(body, 0.42f - v));
    vec4 c = over(vec4(0.0f), vec4(0.20f, 0.75f, 0.90f, 1.0f), cover(std::min(top, body) * 300.0f));
    // A lighter facet at 60 percent on the left half of the upper band.
    c = over(c, vec4(0.75f, 0.95f, 1.0f, 1.0f), cover((std::max(top, u - 0.5f)) * 300.0f) * 0.6f);
    (void)d;
    return c;
}

vec4 zonkPixel(float u, float v) {
    const float r = glm::length(vec2(u - 0.5f, v - 0.5f));
    vec4 c = over(vec4(0.0f), vec4(0.55f, 0.55f, 0.58f, 1.0f), cover((r - 0.42f) * 200.0f));
    c = over(c, vec4(0.85f, 0.85f, 0.88f, 1.0f), cover((r - 0.35f) * 200.0f));
    // A flat mouth and two dots: nothing this time.
    const float eyes = std::min(glm::length(vec2(u - 0.38f, v - 0.42f)), glm::length(vec2(u - 0.62f, v - 0.42f))) - 0.045f;
    // A bar 0.28 wide and 0.05 high around v = 0.63; min joins it with the eyes, so one coat
    // paints the whole face.
    const float mouth = std::max(std::abs(u - 0.5f) - 0.14f, std::abs(v - 0.63f) - 0.025f);
    return over(c, vec4(0.3f, 0.3f, 0.33f, 1.0f), cover(std::min(eyes, mouth) * 300.0f));
}

// The draw's cover: a wrapped parcel with a question mark.
vec4 sampulPixel(float u, float v) {
    vec4 c(0.85f, 0.45f, 0.20f, 1.0f);
    // The smaller of the two distances makes a cross: a pixel near either middle line belongs to
    // the ribbon.
    c = glm::mix(c, vec4(1.0f, 0.85f, 0.35f, 1.0f), cover((std::min(std::abs(u - 0.5f), std::abs(v - 0.5f)) - 0.04f) * 300.0f));
    // The picture is 160 by 90, so u is stretched by 16/9 to keep circles round.
    const vec2 p((u - 0.5f) * 16.0f / 9.0f, v - 0.5f);
    const float hook = std::max(std::abs(glm::length(p - vec2(0.0f, -0.1f)) - 0.13f) - 0.04f, -(p.y + 0.1f) - 0.02f - p.x * 0.0f);
    const float dot = glm::length(p - vec2(0.0f, 0.25f)) - 0.05f;
    const float stem = std::max(std::abs(p.x) - 0.04f, std::abs(p.y - 0.08f) - 0.07f);
    return glm::mix(c, vec4(1.0f, 0.97f, 0.9f, 1.0f), cover(std::min({hook, dot, stem}) * 300.0f));
}

// Names already in the library are left alone, so a second call adds nothing. The lambda copies
// its Maker, as the array is gone once this function returns.
void addPictures() {
    auto& lib = eng::textures();
    struct Maker {
        const char* name;
        int size;
        vec4 (*shade)(float, float);
    };
    const Maker makers[] = {{kRoda, 256, wheelPixel}, {kPenunjuk, 48, pointerPixel}, {kKoin, 64, coinPixel},
                            {kPermata, 64, gemPixel},  {kZonk, 64, zonkPixel}};
    for (const Maker& m : makers)
        if (!lib.has(m.name))
            lib.add(m.name, [m] { return eng::paintTexture(m.size, m.size, m.shade, false); });
    if (!lib.has(kSampul)) lib.add(kSampul, [] { return eng::paintTexture(160, 90, sampulPixel, false); });
}

// Whatever is neither "gem" nor "nothing" gets the coin, so there is a picture for any type.
const char* iconFor(const std::string& type) {
    if (type == "gem") return kPermata;
    if (type == "nothing") return kZonk;
    return kKoin;
}

// found tells a file that could not be read, which is logged here, from one that was read but
// holds something unexpected, which is the caller's to report.
nlohmann::json readJson(const std::string& path, bool& found) {
    found = false;
    std::string error;
    nlohmann::json doc;
    if (!eng::readJsonFile(path, doc, error)) {
        eng::devlog().warn("designer data " + path + ": " + error + "; the built-in settings stay");
        return nlohmann::json();
    }
    found = true;
    return doc;
}

// The three offer links, each refused unless it is a web address.
void loadOfferLinks(UangGratis& gratis, const std::string& path) {
    bool found = false;
    const nlohmann::json doc = readJson(path, found);
    if (!found || !doc.is_object()) return;
    const auto it = doc.find("uangGratis");
    if (it == doc.end()) return;
    if (!it->is_object()) {
        eng::devlog().warn("designer data " + path + ": \"uangGratis\" is not an object; skipped");
        return;
    }
    // applyJsonFields writes straight into gratis and the check comes after it, so the old links
    // are copied first. A bad link is then put back by itself and the good ones stay.
    std::string* links[] = {&gratis.linkYoutube, &gratis.linkTiktok, &gratis.linkIg};
    std::string before[3];
    for (int i = 0; i < 3; ++i) before[i] = *links[i];
    eng::applyJsonFields(gratis, *it, path + " uangGratis");
    for (int i = 0; i < 3; ++i)
        if (!eng::Links::isWebLink(*links[i])) {
            // The number follows links[]: 0 is linkYoutube, 1 linkTiktok, 2 linkIg.
            eng::devlog().warn("designer data " + path + " uangGratis: link " + std::to_string(i) +
                               " is no web link; the built-in one stays");
            *links[i] = before[i];
        }
}

// A missing "rewarded" passes in silence and one of the wrong kind is logged; in both cases ad
// keeps the values it came with.
void loadRewardedIds(RewardedAdControllerSpinWheel& ad, const std::string& path) {
    bool found = false;
    const nlohmann::json doc = readJson(path, found);
    if (!found || !doc.is_object()) return;
    const auto it = doc.find("rewarded");
    if (it == doc.end()) return;
    if (!it->is_object()) {
        eng::devlog().warn("designer data " + path + ": \"rewarded\" is not an object; skipped");
        return;
    }
    eng::applyJsonFields(ad, *it, path + " rewarded");
}

}  // namespace

// Overwrites the segments the file describes and returns how many entries were taken, 0 to
// kSegmen. The caller must fill in the built-in prizes first, since whatever is missing or refused
// keeps the value already there.
int loadRodaData(FortuneSpinWheel& roda, const std::string& path) {
    bool found = false;
    const nlohmann::json doc = readJson(path, found);
    if (!found) return 0;
    // A document that is no object gives end() as well, so the one test below covers a wrong root,
    // a missing list and a wrong kind of list.
    const auto it = doc.is_object() ? doc.find("segmen") : doc.end();
    if (it == doc.end() || !it->is_array()) {
        eng::devlog().warn("designer data " + path + ": no \"segmen\" list; the built-in wheel stays");
        return 0;
    }
    if (it->size() != FortuneSpinWheel::kSegmen)
        eng::devlog().warn("designer data " + path + ": \"segmen\" has " + std::to_string(it->size()) +
                           " entries, the wheel has 6; the missing ones keep the built-in prize, extra ones are skipped");
    int applied = 0;
    // A wrong length is only a warning: with four entries, segments 4 and 5 keep their built-in
    // prizes; with eight, the last two are not read.
    const std::size_t n = std::min<std::size_t>(it->size(), FortuneSpinWheel::kSegmen);
    for (std::size_t k = 0; k < n; ++k) {
        const nlohmann::json& e = (*it)[k];
        const std::string at = "designer data " + path + " segmen[" + std::to_string(k) + "]";
        if (!e.is_object()) {
            eng::devlog().warn(at + " is not an object; skipped");
            continue;
        }
        RewardData& r = roda.m_RewardData[k];
        // Changes are gathered in a copy that starts from the present prize and is stored at the
        // end. A refused field keeps its old value without losing the rest of the entry, which
        // still counts as applied.
        RewardData next = r;
        if (auto t = e.find("judul"); t != e.end()) {
            if (t->is_string()) next.m_Title = t->get<std::string>();
            else eng::devlog().warn(at + ": \"judul\" is not text; kept");
        }
        if (auto t = e.find("jenis"); t != e.end()) {
            // A value that is no string becomes empty text, fails the comparison and ends in the
            // same warning as an unknown word.
            const std::string type = t->is_string() ? t->get<std::string>() : std::string();
            if (type == "coin" || type == "gem" || type == "nothing") next.m_Type = type;
            else eng::devlog().warn(at + ": \"jenis\" must be coin, gem or nothing; kept " + next.m_Type);
        }
        if (auto t = e.find("jumlah"); t != e.end()) {
            if (t->is_number_integer() || t->is_number_float()) {
                const double raw = t->get<double>();
                // Rounding and clamping happen in double, so the cast to int below cannot
                // overflow: 12.5 becomes 13, -3 becomes 0 and 2000000 becomes 1000000, each with a
                // warning because the result differs from raw.
                const double clamped = std::clamp(std::round(raw), 0.0, 1000000.0);
                if (clamped != raw) eng::devlog().warn(at + ": \"jumlah\" " + t->dump() + " is outside 0 to 1000000 or not whole; " +
                                                       std::to_string(static_cast<int>(clamped)) + " used");
                next.m_Count = static_cast<int>(clamped);
            } else {
                eng::devlog().warn(at + ": \"jumlah\" is not a number; kept");
            }
        }
        // Catches misspelt keys. "why" is let through without being read, so it can hold a note in
        // the file.
        for (auto f = e.begin(); f != e.end(); ++f)
            if (f.key() != "judul" && f.key() != "jenis" && f.key() != "jumlah" && f.key() != "why")
                eng::devlog().warn(at + ": unknown key \"" + f.key() + "\" ignored");
        // Set after the type is settled, whether or not the file changed it, so picture and prize
        // cannot disagree.
        next.m_Icon = iconFor(next.m_Type);
        r = next;
        ++applied;
    }
    return applied;
}

namespace {

// Makes the window first, then the poster in the shop, then the app that is given both. The
// widgets are made here, but which wallpaper they show later is up to WallpaperApp.
void buildWallpaper(eng::Scene& scene, TownWiring& w, PcDesktop& d) {
    Pc& pc = *d.pc;
    const PcApp win = pcWindow(scene, d, "AppWallpaper", "WALLPAPER", {640.0f, 440.0f});
    eng::SceneObject& body = *win.window;

    auto& frame = box(scene, "Pratinjau", body, kTopLeft, {20.0f, 70.0f}, {360.0f, 203.0f}, vec4(0.05f, 0.05f, 0.06f, 1.0f),
                      8.0f, kTopLeft);
    // Inset by 4, so the dark frame shows as an edge round the picture.
    auto& pic = node(scene, "Gambar", frame.object());
    rectOf(pic).stretch(4.0f);
    auto& preview = hudkit::image(pic, vec4(1.0f), 6.0f, pcpictures::wallpaperName(0));
    const Key prev = key(scene, "ButtonPrevious", body, kTopLeft, {20.0f, 288.0f}, {60.0f, 50.0f}, kCream, "<", 30.0f,
                         w.audioManager);
    const Key next = key(scene, "ButtonNext", body, kTopLeft, {88.0f, 288.0f}, {60.0f, 50.0f}, kCream, ">", 30.0f,
                         w.audioManager);
    const Key use = key(scene, "ButtonUse", body, kTopLeft, {200.0f, 288.0f}, {180.0f, 50.0f}, kGain, "Used", 24.0f,
                        w.audioManager);
    label(scene, "TextPetunjuk", body, kTopLeft, {20.0f, 352.0f}, {360.0f, 60.0f},
          "Wallpaper yang terkunci\nbisa didapat dari undian.", 17.0f, kCreamSoft, false, kTopLeft, eng::TextAlign::TopLeft);

    // The draw: shown while a locked wallpaper is previewed.
    auto& area = box(scene, "AreaUndi", body, kTopLeft, {396.0f, 70.0f}, {224.0f, 350.0f}, kRow, 10.0f, kTopLeft);
    label(scene, "TextJudul", area.object(), kTop, {0.0f, 12.0f}, {210.0f, 30.0f}, "UNDI WALLPAPER", 19.0f, kAmber, true, kTop);
    auto& prizeFrame = box(scene, "Hasil", area.object(), kTop, {0.0f, 52.0f}, {192.0f, 108.0f},
                           vec4(0.05f, 0.05f, 0.06f, 1.0f), 6.0f, kTop);
    auto& prize = node(scene, "Gambar", prizeFrame.object());
    rectOf(prize).stretch(3.0f);
    auto& won = hudkit::image(prize, vec4(1.0f), 4.0f, pcpictures::wallpaperName(1));
    // Made after the prize in the same frame, so it lies over it and hides the result.
    auto& cover = node(scene, "Sampul", prizeFrame.object());
    rectOf(cover).stretch(3.0f);
    auto& block = hudkit::image(cover, vec4(1.0f), 4.0f, kSampul);
    // A full vertical fill covers the whole prize; lowering fillAmount uncovers it bit by bit
    // without moving anything.
    block.fillMethod = eng::FillMethod::Vertical;
    block.fillAmount = 1.0f;
    // The 10 goes only into this text. No price is handed to the app below, so changing it here
    // changes the words alone.
    label(scene, "TextHarga", area.object(), kTop, {0.0f, 172.0f}, {210.0f, 70.0f},
          "Satu undian " + UangConverter::ConvertUang(10.0f) + "\nbisa dapat yang\nsudah dimiliki", 16.0f, kCreamSoft, false,
          kTop);
    const Key gacha = key(scene, "ButtonGacha", area.object(), kBottom, {0.0f, -18.0f}, {184.0f, 54.0f}, kAmber, "UNDI",
                          26.0f, w.audioManager);

    // The picture on the shop's wall, above the computer: a plane facing the room.
    eng::MeshRenderer* poster = nullptr;
    // Without a computer that has a parent there is no wall to hang the picture on; poster then
    // stays null and is passed on as such.
    if (w.town.komputer && w.town.komputer->parent()) {
        // The plane is made lying flat. The loop stands it up by turning -z into y and points its
        // normals along +z; 1.2 by 0.675 is 16:9.
        eng::Mesh m = eng::prim::plane({1.2f, 0.675f});
        for (auto& v : m.vertices) {
            v.position = {v.position.x, -v.position.z, 0.0f};
            v.normal = {0.0f, 0.0f, 1.0f};
        }
        // Larger than the picture by 0.1 each way, which leaves a border of 0.05 all round.
        eng::Mesh bezel = eng::prim::box({1.3f, 0.775f, 0.03f}, vec4(0.16f, 0.11f, 0.05f, 1.0f));
        auto& shop = *w.town.komputer->parent();
        auto& frameObj = town::piece(scene, "BingkaiWallpaper", shop, std::move(bezel), {town::looks().plain}, {-9.9f, 1.95f, -2.4f}, 90.0f);
        auto mat = eng::makeMaterial("Wallpaper", vec4(1.0f));
        mat->texture = pcpictures::wallpaperName(0);
        // A child of the bezel, so both move and turn together, and held 0.02 forward so the
        // picture is not buried in it.
        auto& pictureObj = town::piece(scene, "GambarWallpaper", frameObj, std::move(m), {mat}, {0.0f, 0.0f, 0.02f});
        poster = pictureObj.get<eng::MeshRenderer>();
    }

    auto& app = w.sistem->add<WallpaperApp>();
    // btnGacha is the whole draw area while buttonGacha further down is its key, so switching
    // btnGacha off hides the title, prize and price too.
    app.btnGacha = &area.object();
    app.gameVariable = w.gameVariable;
    app.imageAppWallpaper = &preview;
    app.spriteRenderer = poster;
    app.imageTabletWallpaper = d.wallpaper;
    app.buttonUse = use.button;
    app.textButton = use.text;
    app.buttonNext = next.button;
    app.buttonPrevious = prev.button;
    // The place in this list is the wallpaper's number, the same one wallpaperName takes, so the
    // order must not change.
    for (int i = 0; i < pcpictures::kJumlahWallpaper; ++i) app.spriteWallpaper.push_back(pcpictures::wallpaperName(i));
    app.buttonGacha = gacha.button;
    app.imageGacha = &won;
    app.imageBlock = &block;
    app.uang = w.uang;
    app.pemberitahuanSistem = w.pemberitahuanSistem;
    area.object().setActive(false);
    WallpaperApp* a = &app;
    // Opening starts again from the wallpaper in use, or 0 without a gameVariable, so browsing
    // from an earlier visit is not left standing. The preview is refreshed before the window
    // opens.
    pcIcon(scene, d, "IkonWallpaper", pcpictures::kIcons[4], "Wallpaper").onClick.add(pc, [&pc, a, i = win.index] {
        a->selected = a->gameVariable ? a->gameVariable->selectWallpaper : 0;
        a->GantiPreview();
        pc.BukaApp(i);
    });
}

void buildUangGratis(eng::Scene& scene, TownWiring& w, PcDesktop& d) {
    Pc& pc = *d.pc;
    const PcApp win = pcWindow(scene, d, "AppUangGratis", "UANG GRATIS", {640.0f, 420.0f});
    eng::SceneObject& body = *win.window;
    // Added before the rows, because each row prints this component's hadiah.
    auto& gratis = w.sistem->add<UangGratis>();
    label(scene, "TextLabel", body, kTopLeft, {28.0f, 68.0f}, {590.0f, 30.0f},
          "Kunjungi halaman kami, dapat hadiah sekali tiap halaman.", 17.0f, kCreamSoft, false, kTopLeft,
          eng::TextAlign::Left);
    const char* captions[] = {"Tonton saluran video kami", "Ikuti video pendek kami", "Lihat foto-foto kami"};
    const vec4 tiles[] = {{0.85f, 0.25f, 0.25f, 1}, {0.15f, 0.15f, 0.18f, 1}, {0.75f, 0.30f, 0.65f, 1}};
    eng::Button* buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Rows start at 110, 206 and 302, 84 tall with 12 between them; the last ends at 386 in a
        // window of 420, so a fourth would not fit.
        auto& row = box(scene, "Tawaran" + std::to_string(i), body, kTopLeft, {24.0f, 110.0f + 96.0f * static_cast<float>(i)},
                        {592.0f, 84.0f}, kRow, 10.0f, kTopLeft);
        auto& tile = box(scene, "Ubin", row.object(), kLeft, {14.0f, 0.0f}, {60.0f, 60.0f}, tiles[i], 14.0f, kLeft);
        auto& icon = node(scene, "Gambar", tile.object());
        rectOf(icon).stretch(10.0f);
        hudkit::image(icon, vec4(1.0f), 0.0f, pcpictures::kIcons[5]);
        label(scene, "Text", row.object(), kLeft, {90.0f, -12.0f}, {320.0f, 30.0f}, captions[i], 20.0f, kCream, true, kLeft,
              eng::TextAlign::Left);
        label(scene, "TextHadiah", row.object(), kLeft, {90.0f, 16.0f}, {320.0f, 26.0f},
              "hadiah +" + UangConverter::ConvertUang(static_cast<float>(gratis.hadiah)), 18.0f, kGain, false, kLeft,
              eng::TextAlign::Left);
        buttons[i] = key(scene, "ButtonBuka", row.object(), kRight, {-14.0f, 0.0f}, {150.0f, 52.0f}, kAmber, "BUKA", 22.0f,
                         w.audioManager)
                         .button;
        // Rows are pushed in the order of captions and buttons: 0 is YouTube, 1 TikTok, 2 Ig. The
        // three assignments below rely on that order.
        gratis.panel.push_back(&row.object());
    }
    gratis.tutorial14 = w.tutorialManager ? w.tutorialManager->step(14) : nullptr;
    gratis.gameVariable = w.gameVariable;
    gratis.uang = w.uang;
    gratis.buttonYoutube = buttons[0];
    gratis.buttonTiktok = buttons[1];
    gratis.buttonIg = buttons[2];
    loadOfferLinks(gratis, dataDir() + "/links.json");
    eng::Button& icon = pcIcon(scene, d, "IkonGratis", pcpictures::kIcons[5], "Uang Gratis");
    icon.onClick.add(pc, [&pc, i = win.index] { pc.BukaApp(i); });
    gratis.buttonUangGratis = &icon.object();
}

// Makes the wheel and its data, the side with the spin key, the win panel and the loading cover,
// then ties them to two components: the wheel itself and the ad controller that stands before it.
void buildRoda(eng::Scene& scene, TownWiring& w, PcDesktop& d) {
    Pc& pc = *d.pc;
    const PcApp win = pcWindow(scene, d, "AppRoda", "RODA HADIAH", {640.0f, 480.0f});
    eng::SceneObject& body = *win.window;

    // The wheel: the turning disc, the segments' pictures riding over it upright, the pointer.
    auto& holder = node(scene, "Roda", body);
    rectOf(holder).place(kTopLeft, {20.0f, 84.0f}, {370.0f, 370.0f}, kTopLeft);
    auto& disc = node(scene, "Piringan", holder);
    rectOf(disc).stretch();
    auto& base = hudkit::image(disc, vec4(1.0f), 0.0f, kRoda);
    // A sibling of the disc, not a child, so the pictures do not turn over with it; made later, so
    // they lie on top.
    auto& centre = node(scene, "Pusat", holder);
    // A node without size at the wheel's middle, so a picture's position is simply its offset from
    // the centre.
    rectOf(centre).place(kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& roda = w.sistem->add<FortuneSpinWheel>();
    // Measured from the centre of a disc of radius 185, so the pictures sit at about 0.64 of it,
    // between the hub at 0.14 and the rim at 0.9.
    roda.radiusGambar = 118.0f;
    const RewardData defaults[] = {{"koin", "coin", 10, kKoin},   {"permata", "gem", 5, kPermata},
                                   {"koin", "coin", 25, kKoin},   {"zonk", "nothing", 0, kZonk},
                                   {"koin", "coin", 50, kKoin},   {"koin", "coin", 15, kKoin}};
    // The built-in prizes go in before the file is read, since loadRodaData leaves what it refuses
    // untouched. Their order is that of the painted sectors.
    for (int k = 0; k < FortuneSpinWheel::kSegmen; ++k) roda.m_RewardData[static_cast<std::size_t>(k)] = defaults[k];
    loadRodaData(roda, dataDir() + "/roda.json");
    for (int k = 0; k < FortuneSpinWheel::kSegmen; ++k) {
        auto& p = node(scene, "Hadiah" + std::to_string(k), centre);
        // All six start on top of each other in the middle with a coin and no count; these are
        // only placeholders for the wheel to place and fill.
        rectOf(p).place(kCentre, {0.0f, 0.0f}, {54.0f, 54.0f});
        auto& img = hudkit::image(p, vec4(1.0f), 0.0f, kKoin);
        img.raycastTarget = false;
        auto& count = label(scene, "TextJumlah", p, kBottom, {0.0f, 20.0f}, {90.0f, 24.0f}, "", 18.0f, kCream, true, kBottom);
        // Pushed in step with k, so entry k of both lists belongs to m_RewardData[k].
        roda.m_RewardPictures.push_back(&img);
        roda.m_RewardCounts.push_back(&count);
    }
    auto& pointer = node(scene, "Penunjuk", holder);
    // Fixed to the holder, so it stays still while the disc turns. It begins 14 above the wheel
    // and its tip, at 0.95 of its 40, reaches 24 inside, just past the rim's 18.5.
    rectOf(pointer).place(kTop, {0.0f, -14.0f}, {40.0f, 40.0f}, kTop);
    hudkit::image(pointer, vec4(1.0f), 0.0f, kPenunjuk).raycastTarget = false;

    // The side: what the wheel is, and the spin key (an ad first).
    label(scene, "TextKeterangan", body, kTopLeft, {408.0f, 80.0f}, {216.0f, 120.0f},
          "Tonton satu iklan,\nlalu putar rodanya.\nHadiah koin langsung\nmasuk ke uangmu.", 17.0f, kCreamSoft, false,
          kTopLeft, eng::TextAlign::TopLeft);
    const Key spin = key(scene, "ButtonPutar", body, kTopLeft, {412.0f, 206.0f}, {204.0f, 64.0f}, kAmber, "PUTAR", 28.0f,
                         w.audioManager);

    // The win: faded in over the wheel.
    auto& win2 = box(scene, "PanelMenang", body, kTopLeft, {408.0f, 292.0f}, {212.0f, 150.0f}, vec4(0.16f, 0.11f, 0.05f, 0.95f),
                     12.0f, kTopLeft);
    // Gives the panel one alpha for its text and background together.
    win2.object().add<eng::CanvasGroup>();
    label(scene, "TextJudul", win2.object(), kTop, {0.0f, 16.0f}, {200.0f, 36.0f}, "KAMU MENANG!", 24.0f, kAmber, true, kTop);
    auto& amount = label(scene, "TextHadiah", win2.object(), kTop, {0.0f, 64.0f}, {200.0f, 56.0f}, "", 38.0f, kGain, true, kTop);
    win2.object().setActive(false);

    // The ad's loading cover over the whole window.
    auto& loading = box(scene, "StatusIklan", body, kTopLeft, {0.0f, 52.0f}, {640.0f, 428.0f}, vec4(0.05f, 0.04f, 0.03f, 0.88f),
                        0.0f, kTopLeft);
    // The cover starts at 52 and is 428 high, which ends at the window's 480 and leaves the top
    // strip free. Being made last in the body, it lies over the wheel, the key and the win panel.
    auto& textLoad = label(scene, "TextLoad", loading.object(), kCentre, {0.0f, 0.0f}, {600.0f, 100.0f}, "tunggu sebentar...",
                           30.0f, kCream, true, kCentre);
    loading.object().setActive(false);

    roda.m_CircleBase = &base;
    roda.m_RewardPanel = &win2.object();
    roda.m_RewardFinalText = &amount;
    // The wheel gets the key's image, while the controller below gets the whole object as
    // buttonPutar.
    roda.m_SpinButton = spin.button->object().get<eng::Image>();
    roda.uang = w.uang;
    roda.audioManager = w.audioManager;

    auto& ad = w.sistem->add<RewardedAdControllerSpinWheel>();
    ad.AdLoadedStatus = &loading.object();
    ad.buttonPutar = &spin.button->object();
    ad.fortuneSpinWheel = &roda;
    ad.textLoad = &textLoad;
    // Shares the ads object the interstitial controller already has; without that controller,
    // ad.ads keeps its default.
    if (w.interstitialAdController) ad.ads = w.interstitialAdController->ads;
    loadRewardedIds(ad, dataDir() + "/ads.json");
    RewardedAdControllerSpinWheel* controller = &ad;
    eng::SceneObject* spinKey = &spin.button->object();
    // The key is hidden before the ad is asked for, so a second press cannot start another. This
    // handler does not bring it back; the controller holds the same object in buttonPutar.
    spin.button->onClick.add(ad, [controller, spinKey] {
        spinKey->setActive(false);
        controller->LoadAd();
    });
    pcIcon(scene, d, "IkonRoda", pcpictures::kIcons[6], "Roda Hadiah").onClick.add(pc, [&pc, i = win.index] {
        pc.BukaApp(i);
    });
}

}  // namespace

// Needs "Sistem" and a finished desktop, and builds nothing if either is missing. The pictures are
// registered first, because the windows refer to them by name.
void buildPcHiburan(eng::Scene& scene, TownWiring& w) {
    if (!w.sistem || !w.pcDesktop.pc || !w.pcDesktop.screen) return;
    addPictures();
    buildWallpaper(scene, w, w.pcDesktop);
    buildUangGratis(scene, w, w.pcDesktop);
    buildRoda(scene, w, w.pcDesktop);
}

}  // namespace lapak
