// Full-screen ads around an auction, a manual save and sleep: a caller asks for a load and,
// after its own steps, for the show. Everything goes through the ads layer; failures are
// only logged and play goes on.
#pragma once

#include <string>

#include "engine/Component.h"

namespace lapak {

class InterstitialAdController final : public eng::Component {
    ENG_COMPONENT(InterstitialAdController)
public:
    bool test = true;
    std::string realId;
    std::string testId;
    std::string _adUnitId;

    void LoadAd();
    void ShowAd();
    void DestroyAd();

    void describe(eng::Fields& f) override;
};

}  // namespace lapak
