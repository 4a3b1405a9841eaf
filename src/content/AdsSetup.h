// Builds the full-screen ad controller on the local ads provider, and the provider's stand-in
// ad card over the whole game.
#pragma once

#include <optional>
#include <string>

#include "engine/ads/LocalAds.h"

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

class AdsStartupController;
class InterstitialAdController;
struct TownWiring;

void buildAds(eng::Scene& scene, TownWiring& w);

// The --ads flag: wins over the mode in data/ads.json for every scene built afterwards.
void setAdsModeOverride(std::optional<eng::ads::LocalAdsMode> mode);

// Applies data/ads.json: "interstitial" to the controller, "localProvider" to the provider,
// "startup" (the test devices) to the start-up controller when one is given.
// A missing or bad file (or section) is a developer-log warning and the built-in values stay;
// returns the fields applied.
int loadAdsData(InterstitialAdController& controller, eng::ads::LocalAds& provider, const std::string& path,
                AdsStartupController* startup = nullptr);

}  // namespace lapak
