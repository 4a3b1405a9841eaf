// libFuzzer target: any bytes as each designer-data file (game record, town, catalogue, ads).
// Every loader must end in its values or its defaults with developer-log lines, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "content/AdsSetup.h"
#include "content/TownLayout.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ads/LocalAds.h"
#include "game/apps/InterstitialAdController.h"
#include "game/core/GameVariable.h"
#include "content/DesignerData.h"
#include "game/items/ListSemuaItem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::devlog().setEcho(false);
    eng::devlog().clear();
    static const std::string path = "/tmp/lapak-fuzz-data-" + std::to_string(getpid()) + ".json";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    (void)lapak::loadTownLayout(path);
    eng::Scene scene;
    auto& sistem = scene.create("Sistem");
    auto& gv = sistem.add<lapak::GameVariable>();
    lapak::loadGameVariableData(gv, path);
    lapak::buildItemCatalogue(scene, &sistem, path);
    auto& ads = sistem.add<lapak::InterstitialAdController>();
    auto& provider = sistem.add<eng::ads::LocalAds>();
    lapak::loadAdsData(ads, provider, path);
    scene.flushCreated();
    return 0;
}
