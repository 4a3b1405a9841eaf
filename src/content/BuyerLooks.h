// The buyers' looks: shirt, trousers, skin, hair or hijab, height and build drawn at random,
// never the same shirt nor the same hair as the buyer before.
#pragma once

#include "content/PersonModel.h"

namespace eng {
class Random;
}

namespace lapak {

// What tells two buyers apart at a glance, kept from one draw to the next.
struct BuyerLookKey {
    int shirt = -1;  // none yet
    town::PersonLook::Hair hair = town::PersonLook::Hair::Short;
};

town::PersonLook randomBuyerLook(eng::Random& r, BuyerLookKey& last);

}  // namespace lapak
