// The HUD on every window shape from 4:3 to 21:9 and beyond, in both control schemes: the
// cards beside the aiming mark stay on screen and off the touch buttons and corner panels, and
// every piece of the HUD is on screen.
#include <gtest/gtest.h>

#include "engine/ui/WorldLabel.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "content/HudSafeAreaSetup.h"
#include "content/TownScene.h"
#include "engine/ads/LocalConsent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHit.h"
#include "engine/ui/Widgets.h"
#include "game/core/TownFixture.h"

namespace lapak {
namespace {

bool overlap(const eng::UiRect& a, const eng::UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const eng::UiRect& r, glm::vec2 canvas) {
    return r.x >= -0.01f && r.y >= -0.01f && r.x + r.w <= canvas.x + 0.01f && r.y + r.h <= canvas.y + 0.01f;
}

std::string str(const eng::UiRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

TEST(FindCardSpot, TakesThePreferredSpotOrTheNearestFreeOneOrShrinks) {
    const glm::vec2 canvas{1280.0f, 720.0f}, card{400.0f, 140.0f};
    struct Case {
        const char* what;
        std::vector<eng::UiRect> blocked;
        glm::vec2 preferred;
        glm::vec2 centre;
        float scale;
        bool free;
    };
    const Case cases[] = {
        {"nothing in the way", {}, {300.0f, 0.0f}, {300.0f, 0.0f}, 1.0f, true},
        // Off the right edge: pulled in until it clears the 12-unit margin (right edge 1268).
        {"past the edge", {}, {500.0f, 0.0f}, {428.0f, 0.0f}, 1.0f, true},
        // A button under the lower half of the spot: the card rises clear of it (and its margin).
        {"a button below", {{900.0f, 380.0f, 100.0f, 100.0f}}, {300.0f, 0.0f}, {300.0f, -64.0f}, 1.0f, true},
        // A band across the whole middle leaves no room at full size: smaller, above or below it.
        {"a band", {{0.0f, 80.0f, 1280.0f, 560.0f}}, {0.0f, 0.0f}, {0.0f, -288.0f}, 0.55f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CardSpot s = findCardSpot(canvas, card, c.preferred, c.blocked, 12.0f);
        if (!c.free) {
            // Nothing fits even at the smallest size: it keeps its own spot, smallest.
            EXPECT_FALSE(s.free);
            EXPECT_EQ(s.centre, c.preferred);
            EXPECT_FLOAT_EQ(s.scale, c.scale);
            continue;
        }
        EXPECT_TRUE(s.free);
        EXPECT_NEAR(s.centre.x, c.centre.x, 0.01f);
        EXPECT_NEAR(s.centre.y, c.centre.y, 0.01f);
        EXPECT_FLOAT_EQ(s.scale, c.scale);
    }
    // A screen too small for the card at any size: no spot, and no endless search.
    EXPECT_FALSE(findCardSpot({100.0f, 100.0f}, card, {0.0f, 0.0f}, {}, 12.0f).free);
    // A huge window still answers (the search has a bound).
    EXPECT_TRUE(findCardSpot({100000.0f, 720.0f}, card, {300.0f, 0.0f}, {}, 12.0f).free);
}

struct Screen {
    int w, h;
};
// The four sizes we ship pictures of, and the two ends of the aspects we support.
const Screen kScreens[] = {{800, 480}, {1280, 720}, {1920, 1080}, {3000, 400}, {800, 600}, {2520, 1080}};

class HudLayout : public ::testing::TestWithParam<bool> {};

TEST_P(HudLayout, CardsKeepClearOfButtonsAndPanelsOnEveryScreen) {
    SceneOptions options;
    options.android = GetParam();
    test::Town t(true, options);
    auto& canvas = *t.at("/Canvas").get<eng::Canvas>();
    auto& area = t.one<HudSafeArea>();
    ASSERT_EQ(area.cards.size(), 4u);

    std::vector<std::pair<std::string, eng::RectTransform*>> obstacles;
    const char* const panels[] = {"Hud/PanelWaktu", "Hud/PanelUang", "Hud/PanelKebutuhan", "Hud/PanelLevel",
                                  "Hud/PanelToko"};
    for (const char* p : panels) obstacles.emplace_back(p, t.at(std::string("/Canvas/") + p).get<eng::RectTransform>());
    int buttons = 0;
    if (eng::SceneObject* touch = t.s.findPath("/Canvas/TouchControls"))
        for (eng::SceneObject* o : touch->children())
            if (o->name != "LookArea") {
                obstacles.emplace_back(o->name, o->get<eng::RectTransform>());
                ++buttons;
            }
    EXPECT_EQ(buttons, options.android ? 8 : 0);

    for (const Screen& sc : kScreens) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
        // The window's own fit: the height is kept, the width follows, never narrower than 4:3.
        canvas.size = {std::max(720.0f * static_cast<float>(sc.w) / static_cast<float>(sc.h), 960.0f), 720.0f};
        t.s.step();
        const glm::vec2 mid = canvas.size * 0.5f;
        const eng::UiRect aim{mid.x - 20.0f, mid.y - 20.0f, 40.0f, 110.0f};  // the mark and the name under it

        // The hotbar first: the cards keep clear of it as of every button.
        const eng::UiRect bar = t.at("/Canvas/Hud/Hotbar/Bar").get<eng::RectTransform>()->worldRect();
        for (const char* card : {"/Canvas/Hud/Hotbar/Bar", "/Canvas/Hud/Look/KeteranganItem/UiItem",
                                 "/Canvas/Hud/Look/KeteranganGudang/UiGudang"}) {
            SCOPED_TRACE(card);
            const eng::UiRect r = t.at(card).get<eng::RectTransform>()->worldRect();
            EXPECT_TRUE(inside(r, canvas.size)) << str(r);
            EXPECT_FALSE(overlap(r, aim)) << str(r);
            if (std::string(card) != "/Canvas/Hud/Hotbar/Bar") {
                EXPECT_FALSE(overlap(r, bar)) << "hotbar " << str(r);
            }
            // Still readable: never below the smallest size the layout may pick.
            EXPECT_GE(r.h, t.at(card).get<eng::RectTransform>()->sizeDelta.y * 0.55f - 0.01f);
            for (const auto& [name, o] : obstacles) EXPECT_FALSE(overlap(r, o->worldRect())) << name << " " << str(r);
        }
        // Every other piece of the HUD is on screen too, and the corner panels (the shop's name
        // and gauges among them) clear each other, every touch button and the hotbar.
        for (const auto& [name, o] : obstacles) EXPECT_TRUE(inside(o->worldRect(), canvas.size)) << name;
        for (std::size_t i = 0; i < std::size(panels); ++i) {
            const eng::UiRect r = obstacles[i].second->worldRect();
            EXPECT_FALSE(overlap(r, bar)) << panels[i] << " hotbar";
            for (std::size_t j = i + 1; j < obstacles.size(); ++j)
                EXPECT_FALSE(overlap(r, obstacles[j].second->worldRect())) << panels[i] << " " << obstacles[j].first;
        }
        for (const char* piece : {"/Canvas/Hud/panelPemberitahuan", "/Canvas/Lelang/Mekanik/PanelBid",
                                  "/Canvas/Lelang/Mekanik/InfoHarga", "/Canvas/Lelang/Menang/Kartu",
                                  "/Canvas/Lelang/Kalah/Kartu", "/Canvas/Lelang/CountDown/TeksCountDown"})
            EXPECT_TRUE(inside(t.at(piece).get<eng::RectTransform>()->worldRect(), canvas.size)) << piece;
        // Every drawn piece of the canvas, shown or not, lies on screen; a label that follows a
        // point of the world (the sign's name plate) goes where that point is seen.
        int drawn = 0;
        const auto followsWorld = [](const eng::SceneObject& o) {
            for (const eng::SceneObject* p = &o; p; p = p->parent())
                if (p->get<eng::WorldLabel>()) return true;
            return false;
        };
        t.s.forEachObject(true, [&](eng::SceneObject& o) {
            const auto* rt = o.get<eng::RectTransform>();
            if (rt && !followsWorld(o) && (o.get<eng::Image>() || o.get<eng::Text>()) && o.path().rfind("/Canvas/", 0) == 0) {
                ++drawn;
                EXPECT_TRUE(inside(rt->worldRect(), canvas.size)) << o.path() << " " << str(rt->worldRect());
            }
            return true;
        });
        EXPECT_GT(drawn, 60);
        // The message strip passes between the clock and the cash.
        const eng::UiRect strip = t.at("/Canvas/Hud/panelPemberitahuan").get<eng::RectTransform>()->worldRect();
        for (const char* corner : {"/Canvas/Hud/PanelWaktu", "/Canvas/Hud/PanelUang"})
            EXPECT_FALSE(overlap(strip, t.at(corner).get<eng::RectTransform>()->worldRect())) << corner;
    }
}

// On a phone a tap on the hotbar, the bag's button or any touch button reaches it, not the look
// area that covers the right half of the screen under them.
TEST(HudLayoutPhone, TapsReachTheHotbarTheBagAndEveryButton) {
    SceneOptions options;
    options.android = true;
    test::Town t(true, options);
    t.one<eng::ads::LocalConsent>().Jawab(true);  // the first start's consent card covers the screen
    auto& canvas = *t.at("/Canvas").get<eng::Canvas>();
    std::vector<eng::SceneObject*> targets{&t.at("/Canvas/Hud/Hotbar/Bar/ButtonTas")};
    for (int i = 1; i <= 8; ++i) targets.push_back(&t.at("/Canvas/Hud/Hotbar/Bar/Slot" + std::to_string(i)));
    for (eng::SceneObject* o : t.at("/Canvas/TouchControls").children()) targets.push_back(o);
    for (const Screen& sc : {Screen{800, 480}, Screen{1280, 720}, Screen{800, 600}}) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
        eng::fitCanvas(canvas, sc.w, sc.h);
        t.s.step();
        const eng::CanvasView view = eng::fitCanvas(canvas, sc.w, sc.h);
        for (eng::SceneObject* target : targets) {
            if (!target->activeInHierarchy()) continue;  // "Ambil", "Pakai", "Simpan" wait for an aim
            const eng::UiRect r = eng::elementRect(*target);
            const glm::vec2 px = glm::vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f) * view.scale + view.offset;
            eng::SceneObject* hit = eng::uiHitTest(t.s, px, sc.w, sc.h);
            bool within = false;
            for (eng::SceneObject* o = hit; o && !within; o = o->parent()) within = o == target;
            EXPECT_TRUE(within) << target->path() << " got " << (hit ? hit->path() : std::string("nothing"));
        }
    }
    // Away from every control the look area still takes the touch.
    const eng::CanvasView view = eng::fitCanvas(canvas, 800, 480);
    const glm::vec2 px = glm::vec2(canvas.size.x * 0.75f, 200.0f) * view.scale + view.offset;
    eng::SceneObject* hit = eng::uiHitTest(t.s, px, 800, 480);
    EXPECT_EQ(hit ? hit->path() : std::string(), "/Canvas/LookArea");
}

INSTANTIATE_TEST_SUITE_P(Schemes, HudLayout, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Phone") : std::string("Desktop"); });

}  // namespace
}  // namespace lapak
