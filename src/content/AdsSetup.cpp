/*
 * Builds the local test ads and the consent question, and connects them to the town. buildAds adds
 * the provider, the controllers and the consent object to one scene object, loads their settings
 * from ads.json, applies a mode override and then builds two hidden cards on a shared canvas. The
 * card builders store pointers to their buttons and texts in the provider and the consent object,
 * which work the cards through them. An override has to be set before buildAds runs, as it is read
 * once there.
 */
#include "content/AdsSetup.h"

#include <nlohmann/json.hpp>

#include "content/DataDir.h"
#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/PanelKit.h"
#include "content/TownWiring.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "engine/ads/LocalConsent.h"
#include "game/core/AudioManager.h"
#include "game/apps/AdsStartupController.h"
#include "game/apps/InterstitialAdController.h"

namespace lapak {

namespace {

// A function-local static, so it is ready whenever it is first asked for. It lasts for the whole
// process and applies to each later buildAds as well.
std::optional<eng::ads::LocalAdsMode>& modeOverride() {
    static std::optional<eng::ads::LocalAdsMode> mode;
    return mode;
}

// Above every other canvas: an ad covers the HUD and any open panel.
constexpr int kAdCanvasOrder = 1000;

// The stand-in ad: a full-screen card that says plainly it is a test ad, with a close button
// and a countdown. The body is one big button, so pressing it counts as a click on the ad.
eng::SceneObject& buildAdCard(eng::Scene& scene, eng::ads::LocalAds& provider) {
    using namespace hudkit;
    using namespace theme;
    // The canvas is returned so that the consent card can go on it too and share its sort order.
    auto& canvasObj = scene.create("CanvasIklan");
    canvasObj.add<eng::Canvas>().sortOrder = kAdCanvasOrder;

    auto& card = node(scene, "Iklan", canvasObj);
    rectOf(card).stretch();
    image(card, glm::vec4(0.02f, 0.02f, 0.03f, 0.96f), 0.0f).raycastTarget = true;  // keeps clicks off the game

    auto& body = node(scene, "IsiIklan", card);
    rectOf(body).place({0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 420.0f});
    image(body, glm::vec4(0.96f, 0.93f, 0.84f, 1.0f), kRadius).raycastTarget = true;
    // Only the body carries this button. The card around it catches clicks without one, so a press
    // beside the body neither counts as a click on the ad nor reaches the game.
    body.add<eng::Button>();

    auto& stripe = node(scene, "Pita", body);
    rectOf(stripe).place({0.5f, 0.0f}, {0.0f, 0.0f}, {760.0f, 110.0f}, {0.5f, 0.0f});
    image(stripe, kAmber, kRadius);

    auto& title = node(scene, "JudulIklan", body);
    // Sized to sit on the stripe: 16 down plus 80 high ends at 96, within the stripe's 110.
    rectOf(title).place({0.5f, 0.0f}, {0.0f, 16.0f}, {700.0f, 80.0f}, {0.5f, 0.0f});
    text(title, "Iklan", 64.0f, eng::TextAlign::Center, kInk, true);

    auto& line = node(scene, "TeksIklan", body);
    rectOf(line).place({0.5f, 0.5f}, {0.0f, 10.0f}, {700.0f, 60.0f});
    text(line, "Iklan percobaan, bukan iklan sungguhan", 32.0f, eng::TextAlign::Center, kInk, false);

    auto& countdown = node(scene, "HitungMundur", body);
    rectOf(countdown).place({0.5f, 1.0f}, {0.0f, -28.0f}, {700.0f, 40.0f}, {0.5f, 1.0f});
    // Starts empty; the reference is kept because the provider gets a pointer to this text below.
    auto& countdownText = text(countdown, "", 24.0f, eng::TextAlign::Center, glm::vec4(0.35f, 0.30f, 0.22f, 1.0f), false);

    auto& close = node(scene, "TutupIklan", card);
    rectOf(close).place({1.0f, 0.0f}, {-kMargin, kMargin}, {230.0f, 56.0f}, {1.0f, 0.0f});
    image(close, kPanel, kRadius).raycastTarget = true;
    auto& closeButton = close.add<eng::Button>();
    auto& closeLabel = node(scene, "Teks", close);
    rectOf(closeLabel).stretch();
    text(closeLabel, "Tutup (Enter)", 26.0f, eng::TextAlign::Center, kCream, true);

    // Hidden from the start, so building the town shows no ad. The provider needs all four
    // pointers: the card, the click area, the close button and the countdown.
    card.setActive(false);
    provider.card = &card;
    provider.clickArea = body.get<eng::Button>();
    provider.closeButton = &closeButton;
    provider.countdownText = &countdownText;
    return canvasObj;
}

// The consent question, over everything (the splash too): the view dimmed, a card, two keys.
void buildConsentCard(eng::Scene& scene, eng::SceneObject& canvasObj, eng::ads::LocalConsent& consent, AudioManager* audio) {
    using namespace hudkit;
    using namespace theme;
    using namespace panelkit;
    auto& panel = node(scene, "Persetujuan", canvasObj);
    rectOf(panel).stretch();
    image(panel, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f), 0.0f).raycastTarget = true;
    // Takes the panel colour but forces alpha to 1, so the dimmed view does not show through
    // behind the question.
    auto& kartu = box(scene, "Kartu", panel, kCentre, {0.0f, 0.0f}, {640.0f, 330.0f},
                      glm::vec4(kPanel.r, kPanel.g, kPanel.b, 1.0f), kRadius, kCentre);
    label(scene, "Judul", kartu.object(), kTop, {0.0f, 28.0f}, {580.0f, 48.0f}, "Izin Iklan", 36.0f, kCream, true, kTop);
    // The question is too long for one line of 560, hence the wrap.
    label(scene, "Teks", kartu.object(), kTop, {0.0f, 92.0f}, {560.0f, 110.0f},
          "Lapak menampilkan iklan sesekali. Boleh kami memakai datamu untuk iklan? Jawabanmu disimpan.", 24.0f, kCream,
          false, kTop)
        .wrap = true;
    // Offsets of 140 to either side put the two keys 280 apart; at 240 wide that leaves a gap of
    // 40.
    consent.buttonTolak = key(scene, "ButtonTolak", kartu.object(), kBottom, {-140.0f, -30.0f}, {240.0f, 64.0f},
                              glm::vec4(kCream.r, kCream.g, kCream.b, 0.9f), "Tolak", 28.0f, audio).button;
    consent.buttonSetuju =
        key(scene, "ButtonSetuju", kartu.object(), kBottom, {140.0f, -30.0f}, {240.0f, 64.0f}, kAmber, "Setuju", 28.0f, audio)
            .button;
    panel.setActive(false);
    consent.card = &panel;
}

}  // namespace

// Passing nullopt clears an earlier override and leaves the mode to the data file again.
void setAdsModeOverride(std::optional<eng::ads::LocalAdsMode> mode) { modeOverride() = mode; }

// Returns the sum of what applyJsonFields reports for the sections. A file that can't be read or
// is not an object gives a warning and 0, and the settings stay as they were, so the game still
// starts.
int loadAdsData(InterstitialAdController& controller, eng::ads::LocalAds& provider, const std::string& path,
                AdsStartupController* startup) {
    nlohmann::json doc;
    std::string error;
    if (!eng::readJsonFile(path, doc, error)) {
        eng::devlog().warn("designer data " + path + ": " + error + "; the ads keep their built-in settings");
        return 0;
    }
    if (!doc.is_object()) {
        eng::devlog().warn("designer data " + path + ": not an object; the ads keep their built-in settings");
        return 0;
    }
    // The list has to name every section read below, or a valid one would be reported as unknown.
    eng::warnUnknownKeys(doc, {"interstitial", "rewarded", "localProvider", "startup"}, "designer data " + path);
    int applied = 0;
    // A section that is absent is skipped silently, one of the wrong type with a warning; either
    // way the other sections still apply.
    auto section = [&](const char* key, eng::Inspectable& thing) {
        const auto it = doc.find(key);
        if (it == doc.end()) return;
        if (!it->is_object()) {
            eng::devlog().warn("designer data " + path + ": \"" + key + "\" is not an object; skipped");
            return;
        }
        applied += eng::applyJsonFields(thing, *it, path + " " + key);
    };
    section("interstitial", controller);
    section("localProvider", provider);
    // startup may be null. Its key stays in the known list, so a file that has the section causes
    // no warning then.
    if (startup) section("startup", *startup);
    return applied;
}

void buildAds(eng::Scene& scene, TownWiring& w) {
    // Uses the town's system object when there is one, otherwise makes its own, so the ads can
    // also be built without it.
    eng::SceneObject& sistem = w.sistem ? *w.sistem : scene.create("Sistem");
    auto& provider = sistem.add<eng::ads::LocalAds>();
    auto& controller = sistem.add<InterstitialAdController>();
    controller.ads = &provider;
    auto& consent = sistem.add<eng::ads::LocalConsent>();
    if (w.preferences) consent.preferences = w.preferences;
    auto& startup = sistem.add<AdsStartupController>();
    startup.gameVariable = w.gameVariable;
    // The same provider goes to the interstitial controller and to the startup, so both work with
    // one set of ads.
    startup.ads = &provider;
    startup._consentController = &consent;
    loadAdsData(controller, provider, dataDir() + "/ads.json", &startup);
    // Must come after loadAdsData, which would otherwise overwrite the override with the mode from
    // the file.
    if (modeOverride()) provider.mode = *modeOverride();
    eng::SceneObject& canvas = buildAdCard(scene, provider);
    buildConsentCard(scene, canvas, consent, w.audioManager);
    // Hands the controller back through the wiring, so that what is wired later can reach it.
    w.interstitialAdController = &controller;
}

}  // namespace lapak
